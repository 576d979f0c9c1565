/*
 * Turns the description text into the binary stream in two passes: CompileFormText has the parser
 * build the whole tree, then StreamWriter writes it depth first. It writes each object's two
 * names, its properties and its children. Property values reach the right call operator through
 * std::visit, with the writer itself as the visitor. All output collects in one string member that
 * Write fills and then moves out.
 */
#include "tools/form_compiler/form_compiler.h"

#include "components/stored/stored_form_format.h"
#include "tools/form_compiler/form_parser.h"

#include <cstdint>
#include <limits>

namespace race {
namespace {

using namespace stored_form;

// Writes the stream of a parsed description; the parser has checked every name and value
// against the stream's limits.
class StreamWriter {
 public:
  std::string Write(const FormObject& root) {
    // Assignment, not append, so a second Write on the same writer starts afresh.
    out_ = kSignature;
    WriteObject(root);
    return std::move(out_);
  }

  void operator()(std::int64_t value) { WriteInteger(value); }
  void operator()(bool value) { WriteByte(value ? kTrue : kFalse); }

  void operator()(const FormString& value) {
    WriteByte(kString);
    WriteCounted(out_, value.text);
  }

  void operator()(const FormIdentifier& value) {
    WriteByte(kIdentifier);
    WriteShortString(value.name);
  }

  void operator()(const FormBytes& value) {
    WriteByte(kBytes);
    WriteCounted(out_, value.bytes);
  }

  void operator()(const FormIdentifierSet& value) {
    WriteByte(kIdentifierSet);
    for (const std::string& name : value.names)
      WriteShortString(name);
    WriteByte(kEndOfList);
  }

  void operator()(const FormIntegerList& value) {
    WriteByte(kIntegerList);
    for (const std::int64_t integer : value.values)
      WriteInteger(integer);
    WriteByte(kEndOfList);
  }

  void operator()(const FormGraphic& value) {
    std::string payload;
    // One length byte; the parser rejects class names over 255 bytes, so this cast keeps the
    // length.
    payload += static_cast<char>(value.class_name.size());
    payload += value.class_name;
    // The outer count covers the framing as well as the file: a 10-byte class name and a 1000-byte
    // file give 1 + 10 + 4 + 1000 = 1015 bytes of payload.
    WriteCounted(payload, value.contents);
    WriteByte(kBytes);
    WriteCounted(out_, payload);
  }

 private:
  void WriteObject(const FormObject& object) {
    WriteShortString(object.class_name);
    WriteShortString(object.name);
    for (const auto& [name, value] : object.properties) {
      WriteShortString(name);
      // std::visit takes the visitor by reference, so every operator appends to this same out_.
      std::visit(*this, value);
    }
    // Ends the properties; the 0x00 after the children ends the object, so a leaf object ends in
    // two zero bytes.
    WriteByte(kEndOfList);
    for (const FormObject& child : object.children)
      WriteObject(child);
    WriteByte(kEndOfList);
  }

  void WriteInteger(std::int64_t value) {
    const auto fits = [value](auto narrow) {
      using T = decltype(narrow);
      return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
    };
    int bytes = 8;
    ValueType type = kInt64;
    // Tried narrowest first: 300 is outside int8's -128..127 but fits int16, so it takes 2 bytes,
    // 0x2C 0x01.
    if (fits(std::int8_t{})) {
      bytes = 1, type = kInt8;
    } else if (fits(std::int16_t{})) {
      bytes = 2, type = kInt16;
    } else if (fits(std::int32_t{})) {
      bytes = 4, type = kInt32;
    }
    WriteByte(type);
    // The unsigned copy keeps the two's-complement bits, so -11 written in one byte is 0xF5.
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < bytes; ++i)
      WriteByte(static_cast<std::uint8_t>(bits >> (8 * i)));
  }

  // A 32-bit little-endian length, then the bytes.
  static void WriteCounted(std::string& to, const std::string& bytes) {
    // Only the low 32 bits of the size are written; the parser keeps every counted value within a
    // uint32.
    for (int i = 0; i < 4; ++i)
      to += static_cast<char>((bytes.size() >> (8 * i)) & 0xFF);
    to += bytes;
  }

  void WriteShortString(const std::string& text) {
    WriteByte(static_cast<std::uint8_t>(text.size()));
    out_ += text;
  }

  void WriteByte(std::uint8_t byte) { out_ += static_cast<char>(byte); }

  std::string out_;
};

}  // namespace

std::string CompileFormText(std::string_view text, const std::filesystem::path& base_dir) {
  return StreamWriter().Write(ParseFormText(text, base_dir));
}

}  // namespace race
