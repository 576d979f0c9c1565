/*
 * Renders the parsed tree as JSON text in one string. FormJson hands the root to JsonWriter, which
 * writes each object's names, properties and children recursively. Property values are dispatched
 * through std::visit to its call operators. Identifier sets, integer lists and child lists share
 * WriteList, which places the commas. Every name and text goes through WriteString, and the output
 * ends with one newline.
 */
#include "tools/form_compiler/form_json.h"

#include <cstdint>
#include <cstdio>

namespace race {
namespace {

class JsonWriter {
 public:
  std::string Write(const FormObject& root) {
    WriteObject(root);
    out_ += '\n';
    return std::move(out_);
  }

  // Decimal through std::to_string, covering the whole int64 range with no narrowing.
  void operator()(std::int64_t value) { out_ += std::to_string(value); }
  void operator()(bool value) { out_ += value ? "true" : "false"; }
  void operator()(const FormString& value) { WriteString(value.text); }
  // An identifier becomes a JSON string like a quoted string, so the JSON does not keep the two
  // apart.
  void operator()(const FormIdentifier& value) { WriteString(value.name); }

  void operator()(const FormBytes& value) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : value.bytes) {
      // High nibble first, lower case: the bytes 0x0A 0xFF give "0aff".
      hex += kHex[static_cast<unsigned char>(byte) >> 4];
      hex += kHex[static_cast<unsigned char>(byte) & 0xF];
    }
    out_ += "{\"bytes\": ";
    WriteString(hex);
    out_ += '}';
  }

  void operator()(const FormIdentifierSet& value) {
    WriteList(value.names, [this](const std::string& name) { WriteString(name); });
  }

  void operator()(const FormIntegerList& value) {
    WriteList(value.values, [this](std::int64_t integer) { (*this)(integer); });
  }

  // Only the file name is written; the contents the parser read are left out.
  void operator()(const FormGraphic& value) {
    out_ += "{\"class_name\": ";
    WriteString(value.class_name);
    out_ += ", \"file\": ";
    WriteString(value.file_name);
    out_ += '}';
  }

 private:
  void WriteObject(const FormObject& object) {
    out_ += "{\"name\": ";
    WriteString(object.name);
    out_ += ", \"class_name\": ";
    WriteString(object.class_name);
    out_ += ", \"properties\": {";
    // Empty before the first entry and ", " after it, so there is no trailing comma, and an object
    // without properties gives {}.
    const char* separator = "";
    for (const auto& [name, value] : object.properties) {
      out_ += separator;
      WriteString(name);
      out_ += ": ";
      std::visit(*this, value);
      separator = ", ";
    }
    out_ += "}, \"children\": ";
    WriteList(object.children, [this](const FormObject& child) { WriteObject(child); });
    out_ += '}';
  }

  template <typename List, typename WriteItem>
  void WriteList(const List& list, WriteItem write_item) {
    out_ += '[';
    const char* separator = "";
    for (const auto& item : list) {
      out_ += separator;
      write_item(item);
      separator = ", ";
    }
    out_ += ']';
  }

  // UTF-8 passes as it is; only the quote, the backslash and the control characters need
  // escapes.
  void WriteString(const std::string& text) {
    out_ += '"';
    // Bytes from 0x80 up are copied unchanged, so multibyte UTF-8 sequences stay whole.
    for (const char c : text) {
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char escape[7];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
        out_ += escape;
      } else {
        out_ += c;
      }
    }
    out_ += '"';
  }

  std::string out_;
};

}  // namespace

std::string FormJson(const FormObject& root) {
  return JsonWriter().Write(root);
}

}  // namespace race
