// The window description from text to stream to decoded objects: every value type, the exact
// bytes the compiler writes, the picture framing, and the errors of both sides.
#include "components/stored/form_stream.h"
#include "core/errors.h"
#include "tests/components/form_test_window.h"
#include "tools/form_compiler/form_lexer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace race {
namespace {

using testing::Compile;

// Turns readable hex into the raw bytes a stream holds, so expected streams can be spelled out
// byte by byte.
QByteArray Hex(const char* hex) {
  return QByteArray::fromHex(hex);
}

// "RFM1", class "T", object "A", one property "P", then the end of properties and children.
QByteArray OnePropertyStream(const QByteArray& value) {
  // Each name is a length byte then its characters, so 01 54 is the one-character "T". This fixes
  // the offsets the broken-stream cases report: signature at bytes 0 to 3, class name at 4 to 5,
  // object name at 6 to 7, property name at 8 to 9, and the value's type byte at byte 10.
  return QByteArray("RFM1") +
         Hex("0154"
             "0141"
             "0150") +
         value + Hex("0000");
}

// One integer literal, the bytes the compiler must write for it, and the value the decoder must
// give back.
struct IntegerCase {
  const char* literal;
  const char* encoded;  // type byte and little-endian payload, in hex
  std::int64_t value;
};

// Names a failing case by its literal in the test output instead of by the struct's raw bytes.
void PrintTo(const IntegerCase& c, std::ostream* os) {
  *os << c.literal;
}

class IntegerEncoding : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerEncoding, TakesTheNarrowestTypeAndDecodesBack) {
  const IntegerCase& c = GetParam();
  const QByteArray stream = Compile(std::string("object A: T\n P = ") + c.literal + "\nend\n");
  // Comparing the hex forms makes a mismatch print readable bytes rather than binary.
  EXPECT_EQ(stream.toHex(), OnePropertyStream(Hex(c.encoded)).toHex());
  const StoredObject root = DecodeFormStream(stream);
  ASSERT_EQ(root.properties.size(), 1);
  EXPECT_EQ(root.properties[0].value, StoredValue(c.value));
}

// The cases sit on each width boundary. 127 and -128 fit one payload byte (type 02, -11 is f5 in
// two's complement). 128 and -129 need two bytes (type 03, 128 is 80 00 little-endian). 32768
// passes 16 bits, so it takes type 04 with four bytes. 2147483648 passes 32 bits and takes type 05
// with eight.
INSTANTIATE_TEST_SUITE_P(
    Widths, IntegerEncoding,
    ::testing::Values(IntegerCase{"0", "0200", 0}, IntegerCase{"-11", "02f5", -11},
                      IntegerCase{"127", "027f", 127}, IntegerCase{"-128", "0280", -128},
                      IntegerCase{"128", "038000", 128}, IntegerCase{"-129", "037fff", -129},
                      IntegerCase{"32768", "0400800000", 32768},
                      IntegerCase{"-2147483648", "0400000080", -2147483648LL},
                      IntegerCase{"2147483648", "050000008000000000", 2147483648LL},
                      IntegerCase{"-9223372036854775808", "050000000000000080", INT64_MIN}));

// One description holding a doubled quote, an empty string, both booleans, an identifier, a full
// set and an empty set, a list and an empty list, binary data and two levels of children, all
// decoded from the compiled stream.
TEST(FormStream, EveryValueTypeComesBackAsWritten) {
  const StoredObject root = DecodeFormStream(Compile(R"(
object Root: TRoot
  Count = 778
  Caption = 'Введите диаметр D='
  Quoted = 'It''s'
  Empty = ''
  On = True
  Off = False
  Kind = bkOK
  Anchors = [akLeft, akTop]
  Style = []
  ColWidths = (69, -1, 70000)
  NoWidths = ()
  Data = {00 0A ff}
  object Child1: TChild
    Left = 8
    object Grandchild: TChild
    end
  end
  object Child2: TChild
  end
end
)"));
  // The properties are compared position by position, so this list must keep the order of the
  // text. 70000 in ColWidths needs more than 16 bits, so one list mixes element widths.
  const QList<StoredProperty> expected = {
      {"Count", std::int64_t{778}},
      {"Caption", QString::fromUtf8("Введите диаметр D=")},
      {"Quoted", QStringLiteral("It's")},
      {"Empty", QString()},
      {"On", true},
      {"Off", false},
      {"Kind", Identifier{"bkOK"}},
      {"Anchors", IdentifierSet{{"akLeft", "akTop"}}},
      {"Style", IdentifierSet{}},
      {"ColWidths", QList<std::int64_t>{69, -1, 70000}},
      {"NoWidths", QList<std::int64_t>{}},
      {"Data", Hex("000aff")},
  };
  EXPECT_EQ(root.class_name, "TRoot");
  EXPECT_EQ(root.name, "Root");
  ASSERT_EQ(root.properties.size(), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(root.properties[i].name, expected[i].name);
    // The streamed name tells which property differs when a value comparison fails.
    EXPECT_EQ(root.properties[i].value, expected[i].value) << expected[i].name.toStdString();
  }
  // Grandchild must hang under Child1 and not under the root. Child2 must come back with no
  // properties at all.
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[0].name, "Child1");
  EXPECT_EQ(root.children[0].class_name, "TChild");
  ASSERT_EQ(root.children[0].children.size(), 1u);
  EXPECT_EQ(root.children[0].children[0].name, "Grandchild");
  EXPECT_EQ(root.children[1].name, "Child2");
  EXPECT_TRUE(root.children[1].properties.isEmpty());
}

// 'Д' is two UTF-8 bytes, d0 94, so the 32-bit length counts bytes, not characters: type 06,
// length 02 00 00 00, then the two bytes.
TEST(FormStream, StringsAreUtf8WithA32BitLength) {
  const QByteArray stream = Compile("object A: T\n P = 'Д'\nend\n");
  EXPECT_EQ(stream.toHex(), OnePropertyStream(Hex("06"
                                                  "02000000"
                                                  "d094"))
                                .toHex());
}

TEST(FormStream, GraphicFileIsFramedWithItsClassAndLength) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Only the length and the bytes of this content matter: the stream must carry these 12 bytes
  // unchanged.
  const QByteArray jpeg = Hex("ffd8ffe000104a464946ffd9");
  {
    // The inner scope closes the stream, so the bytes are on disk before Compile reads the file.
    std::ofstream file(std::filesystem::path(dir.path().toStdString()) / "x.jpg", std::ios::binary);
    file.write(jpeg.constData(), jpeg.size());
  }
  // The directory argument makes 'x.jpg' resolve inside the temporary directory and not in the
  // working directory.
  const QByteArray stream = Compile("object A: T\n P = TJPEGImage('x.jpg')\nend\n",
                                    std::filesystem::path(dir.path().toStdString()));

  // 0x0A, the payload's length 1 + 10 + 4 + 12 = 27, then the payload.
  const QByteArray payload = Hex("0a") + "TJPEGImage" + Hex("0c000000") + jpeg;
  EXPECT_EQ(stream.toHex(), OnePropertyStream(Hex("0a"
                                                  "1b000000") +
                                              payload)
                                .toHex());
  // The decoder hands back the whole framed payload (class name length, class name, 32-bit size
  // and file bytes), not only the file bytes.
  EXPECT_EQ(DecodeFormStream(stream).properties[0].value, StoredValue(payload));
}

// Writes the low 32 bits little-endian: 27 gives 1b 00 00 00. Higher bits are dropped.
QByteArray Uint32(qsizetype value) {
  QByteArray bytes;
  for (int i = 0; i < 4; ++i)
    bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

TEST(FormStream, EmbeddedWindowCarriesTheProblemPictureFramed) {
  QFile picture(QStringLiteral(RACE_SOURCE_DIR "/resources/problem.jpg"));
  ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
  const QByteArray jpeg = picture.readAll();
  const std::optional<QByteArray> stream = EmbeddedResources().Find(QStringLiteral("TFORM1"));
  ASSERT_TRUE(stream.has_value());

  // The picture file from the source tree must appear framed exactly as the compiler frames a
  // graphic file.
  const QByteArray payload = Hex("0a") + "TJPEGImage" + Uint32(jpeg.size()) + jpeg;
  // 0x0c is the 12 characters of "Picture.Data", then value type 0x0a and the payload's size.
  // contains() is used because the property's offset inside the window description is not fixed.
  const QByteArray property = Hex("0c") + "Picture.Data" + Hex("0a") + Uint32(payload.size());
  EXPECT_TRUE(stream->contains(property + payload));

  const StoredObject root = DecodeFormStream(*stream);
  const auto image = std::find_if(root.children.begin(), root.children.end(),
                                  [](const StoredObject& child) { return child.name == "Image1"; });
  ASSERT_NE(image, root.children.end());
  // Picture.Data must be Image1's last property; the decoded value is checked against the same
  // framed payload.
  ASSERT_EQ(image->properties.last().name, "Picture.Data");
  EXPECT_EQ(image->properties.last().value, StoredValue(payload));
}

struct TextErrorCase {
  const char* text;
  const char* message;
};

void PrintTo(const TextErrorCase& c, std::ostream* os) {
  *os << c.message;
}

class CompilerError : public ::testing::TestWithParam<TextErrorCase> {};

// Only a FormTextError counts as the expected outcome. A successful compile fails, and any other
// exception escapes and fails the test too.
TEST_P(CompilerError, NamesTheLine) {
  try {
    Compile(GetParam().text);
    FAIL() << "compiled: " << GetParam().text;
  } catch (const FormTextError& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, CompilerError,
    ::testing::Values(
        TextErrorCase{"object A: T\n P 5\nend", "line 2: expected '='"},
        TextErrorCase{"object A: T\n P = 'open\nend", "line 2: unterminated string"},
        TextErrorCase{"object A: T\n P = {0A F}\nend", "line 2: odd number of hex digits"},
        TextErrorCase{"object A: T\n P = -\nend", "line 2: '-' without digits"},
        TextErrorCase{"object A: T\n P = 9223372036854775808\nend", "line 2: integer out of range"},
        TextErrorCase{"object A: T\n P = [a b]\nend", "line 2: expected ']'"},
        TextErrorCase{"object A: T\n P = G('none.jpg')\nend", "line 2: cannot read ./none.jpg"},
        TextErrorCase{"object A: T\nend\nend", "line 3: text after the last 'end'"},
        TextErrorCase{"object A: T\n P = 1\n", "line 3: expected 'end'"},
        TextErrorCase{"object A T\nend", "line 1: expected ':'"}));

// Each value kind and a child object appear here, so the cuts fall inside lengths, UTF-8 text,
// list, set and binary payloads, and object ends.
TEST(FormStream, EveryTruncationIsRefused) {
  const QByteArray stream = Compile(R"(
object Root: TRoot
  Caption = 'Результат'
  Widths = (1, 300)
  Anchors = [akLeft]
  Data = {01 02}
  object Child: TChild
    Left = 70000
  end
end
)");
  // Every proper prefix, from empty up to one byte short of the whole stream, must throw.
  for (qsizetype length = 0; length < stream.size(); ++length) {
    EXPECT_THROW(DecodeFormStream(stream.left(length)), Exception) << "length " << length;
  }
}

struct BrokenCase {
  const char* what;
  QByteArray stream;
  const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.what;
}

class BrokenStream : public ::testing::TestWithParam<BrokenCase> {};

// The full message, including its byte offset, must match exactly.
TEST_P(BrokenStream, IsRefusedWithItsReason) {
  try {
    DecodeFormStream(GetParam().stream);
    FAIL() << "decoded";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), GetParam().message);
  }
}

// "short": left(13) keeps bytes 0 to 12, that is type 02 at 10, payload 80 at 11 and one closing
// zero at 12, so reading stops at 13. "type": 127 is reported at 11, just after its type byte.
// "utf8": a one-byte text holding only d0 ends at 10 + 1 + 4 + 1 = 16. "tail": the closing zeros
// sit at 11 and 12, so the extra "x" is at 13.
INSTANTIATE_TEST_SUITE_P(
    Streams, BrokenStream,
    ::testing::Values(
        BrokenCase{"signature",
                   QByteArray("TPF0") + Hex("0154014100"
                                            "00"),
                   "Broken window description: no signature at byte 0"},
        BrokenCase{"short", OnePropertyStream(Hex("0280")).left(13),
                   "Broken window description: it ends early at byte 13"},
        BrokenCase{"type", OnePropertyStream(Hex("7f")),
                   "Broken window description: unknown value type 127 at byte 11"},
        BrokenCase{"list",
                   OnePropertyStream(Hex("01"
                                         "0701"
                                         "4100")),
                   "Broken window description: a list element that is not an integer at byte 14"},
        BrokenCase{"utf8",
                   OnePropertyStream(Hex("06"
                                         "01000000"
                                         "d0")),
                   "Broken window description: a text that is not UTF-8 at byte 16"},
        BrokenCase{"tail", OnePropertyStream(Hex("08")) + "x",
                   "Broken window description: bytes after the end at byte 13"}));

}  // namespace
}  // namespace race
