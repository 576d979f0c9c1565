// The window description as JSON, which the web page's generator and tests read: every value
// type, the escapes of a string, the order of properties and the nesting of objects.
#include "tools/form_compiler/form_json.h"
#include "tools/form_compiler/form_parser.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace race {
namespace {

// Parses the text and returns FormJson's output for it. The dir argument is where the parser looks
// for files that the description refers to.
std::string Json(const std::string& text, const std::filesystem::path& dir = ".") {
  return FormJson(ParseFormText(text, dir));
}

// The exact JSON of an object A of class T with a single property P: keys in the order name,
// class_name, properties, children, one space after each colon and comma, and a final newline. The
// given value is inserted verbatim.
std::string OneProperty(const std::string& value) {
  return R"({"name": "A", "class_name": "T", "properties": {"P": )" + value +
         R"(}, "children": []})" + "\n";
}

struct ValueCase {
  const char* literal;
  const char* json;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << c.literal;
}

class FormJsonValue : public ::testing::TestWithParam<ValueCase> {};

// Each literal is wrapped in the same one-property object, so the value is the only thing that
// differs from row to row.
TEST_P(FormJsonValue, IsWrittenAsJson) {
  EXPECT_EQ(Json(std::string("object A: T\n P = ") + GetParam().literal + "\nend\n"),
            OneProperty(GetParam().json));
}

INSTANTIATE_TEST_SUITE_P(
    EveryType, FormJsonValue,
    ::testing::Values(
        ValueCase{"-11", "-11"}, ValueCase{"9223372036854775807", "9223372036854775807"},
        ValueCase{"'Результат'", R"("Результат")"}, ValueCase{"'It''s'", R"("It's")"},
        ValueCase{R"('say "C:\x"')", R"("say \"C:\\x\"")"}, ValueCase{"'a\tb'", R"("a\u0009b")"},
        ValueCase{"''", R"("")"}, ValueCase{"True", "true"}, ValueCase{"False", "false"},
        ValueCase{"bkOK", R"("bkOK")"}, ValueCase{"[akLeft, akTop]", R"(["akLeft", "akTop"])"},
        ValueCase{"[]", "[]"}, ValueCase{"(69, -1, 70000)", "[69, -1, 70000]"},
        ValueCase{"()", "[]"}, ValueCase{"{0A ff 00}", R"({"bytes": "0aff00"})"}));

// The properties keep their stored order, Top before Left, with no sorting, and each child sits
// inside its parent's "children" array in order.
TEST(FormJson, KeepsThePropertiesInOrderAndNestsTheChildren) {
  const char* text = R"(object Form1: TForm1
  Top = 1
  Left = 2
  object Panel: TPanel
    object Inner: TLabel
      Caption = 'x'
    end
  end
  object Last: TEdit
  end
end
)";
  EXPECT_EQ(Json(text),
            R"({"name": "Form1", "class_name": "TForm1", "properties": {"Top": 1, "Left": 2}, )"
            R"("children": [{"name": "Panel", "class_name": "TPanel", "properties": {}, )"
            R"("children": [{"name": "Inner", "class_name": "TLabel", "properties": )"
            R"({"Caption": "x"}, "children": []}]}, {"name": "Last", "class_name": "TEdit", )"
            R"("properties": {}, "children": []}]})"
            "\n");
}

TEST(FormJson, GraphicNamesItsClassAndFileWithoutItsBytes) {
  // The folder name includes the process id, so concurrent runs do not share it.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("form_json_test." + std::to_string(getpid()));
  std::filesystem::create_directory(dir);
  // The file holds four bytes. The expected JSON names only the graphic's class and file, never
  // its content.
  std::ofstream(dir / "x.jpg", std::ios::binary) << "\xff\xd8\xff\xd9";
  const std::string json = Json("object A: T\n P = TJPEGImage('x.jpg')\nend\n", dir);
  // The folder is removed straight after reading and before the comparison.
  std::filesystem::remove_all(dir);
  EXPECT_EQ(json, OneProperty(R"({"class_name": "TJPEGImage", "file": "x.jpg"})"));
}

}  // namespace
}  // namespace race
