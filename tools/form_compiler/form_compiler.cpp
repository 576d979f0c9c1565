#include "tools/form_compiler/form_compiler.h"

#include "components/stored/stored_form_format.h"
#include "tools/form_compiler/form_lexer.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

namespace race {
namespace {

using namespace stored_form;

// Reads one object block after another from the lexer and writes each as it goes.
class FormCompiler {
 public:
  FormCompiler(std::string_view text, std::filesystem::path base_dir)
      : lexer_(text), base_dir_(std::move(base_dir)) {
    Advance();
  }

  std::string Compile() {
    out_ = kSignature;
    CompileObject();
    if (token_.kind != FormToken::Kind::End) Fail("text after the last 'end'");
    return std::move(out_);
  }

 private:
  void CompileObject() {
    ExpectKeyword("object");
    const std::string name = ExpectName("an object name");
    ExpectSymbol(":");
    WriteShortString(ExpectName("a class name"));
    WriteShortString(name);
    while (token_.kind == FormToken::Kind::Name && token_.text != "object" &&
           token_.text != "end") {
      CompileProperty();
    }
    WriteByte(kEndOfList);
    while (IsKeyword("object"))
      CompileObject();
    WriteByte(kEndOfList);
    ExpectKeyword("end");
  }

  void CompileProperty() {
    WriteShortString(ExpectName("a property name"));
    ExpectSymbol("=");
    CompileValue();
  }

  void CompileValue() {
    switch (token_.kind) {
      case FormToken::Kind::Integer:
        WriteInteger(token_.integer);
        break;
      case FormToken::Kind::String:
        WriteByte(kString);
        WriteCount(token_.text.size());
        out_ += token_.text;
        break;
      case FormToken::Kind::Bytes:
        WriteByte(kBytes);
        WriteCount(token_.text.size());
        out_ += token_.text;
        break;
      case FormToken::Kind::Symbol:
        if (token_.text == "[") return CompileSet();
        if (token_.text == "(") return CompileIntegerList();
        Fail("expected a value");
      case FormToken::Kind::Name:
        return CompileNamedValue();
      case FormToken::Kind::End:
        Fail("expected a value");
    }
    Advance();
  }

  void CompileNamedValue() {
    const std::string name = token_.text;
    Advance();
    if (IsSymbol("(")) return CompileGraphicFile(name);
    if (name == "True" || name == "False") {
      WriteByte(name == "True" ? kTrue : kFalse);
    } else {
      WriteByte(kIdentifier);
      WriteShortString(name);
    }
  }

  void CompileSet() {
    Advance();
    WriteByte(kIdentifierSet);
    if (!IsSymbol("]")) {
      WriteShortString(ExpectName("an identifier"));
      while (IsSymbol(",")) {
        Advance();
        WriteShortString(ExpectName("an identifier"));
      }
    }
    ExpectSymbol("]");
    WriteByte(kEndOfList);
  }

  void CompileIntegerList() {
    Advance();
    WriteByte(kIntegerList);
    if (!IsSymbol(")")) {
      WriteInteger(ExpectInteger());
      while (IsSymbol(",")) {
        Advance();
        WriteInteger(ExpectInteger());
      }
    }
    ExpectSymbol(")");
    WriteByte(kEndOfList);
  }

  void CompileGraphicFile(const std::string& class_name) {
    Advance();
    if (token_.kind != FormToken::Kind::String) Fail("expected a file name in quotes");
    const std::string file = ReadFile(base_dir_ / token_.text);
    Advance();
    ExpectSymbol(")");
    std::string payload;
    payload += static_cast<char>(ShortLength(class_name));
    payload += class_name;
    AppendUint32(payload, file.size());
    payload += file;
    WriteByte(kBytes);
    WriteCount(payload.size());
    out_ += payload;
  }

  std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  void WriteInteger(std::int64_t value) {
    const auto fits = [value](auto narrow) {
      using T = decltype(narrow);
      return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
    };
    int bytes = 8;
    ValueType type = kInt64;
    if (fits(std::int8_t{})) {
      bytes = 1, type = kInt8;
    } else if (fits(std::int16_t{})) {
      bytes = 2, type = kInt16;
    } else if (fits(std::int32_t{})) {
      bytes = 4, type = kInt32;
    }
    WriteByte(type);
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < bytes; ++i)
      WriteByte(static_cast<std::uint8_t>(bits >> (8 * i)));
  }

  void WriteCount(std::size_t count) { AppendUint32(out_, count); }

  void AppendUint32(std::string& to, std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max()) Fail("value longer than 4 GiB");
    for (int i = 0; i < 4; ++i)
      to += static_cast<char>((count >> (8 * i)) & 0xFF);
  }

  void WriteShortString(const std::string& text) {
    WriteByte(ShortLength(text));
    out_ += text;
  }

  std::uint8_t ShortLength(const std::string& text) {
    if (text.size() > 255) Fail("name longer than 255 bytes: " + text);
    return static_cast<std::uint8_t>(text.size());
  }

  void WriteByte(std::uint8_t byte) { out_ += static_cast<char>(byte); }

  std::string ExpectName(const char* what) {
    if (token_.kind != FormToken::Kind::Name) Fail(std::string("expected ") + what);
    std::string name = token_.text;
    Advance();
    return name;
  }

  std::int64_t ExpectInteger() {
    if (token_.kind != FormToken::Kind::Integer) Fail("expected an integer");
    const std::int64_t value = token_.integer;
    Advance();
    return value;
  }

  void ExpectKeyword(const char* keyword) {
    if (!IsKeyword(keyword)) Fail(std::string("expected '") + keyword + "'");
    Advance();
  }

  void ExpectSymbol(const char* symbol) {
    if (!IsSymbol(symbol)) Fail(std::string("expected '") + symbol + "'");
    Advance();
  }

  bool IsKeyword(const char* keyword) const {
    return token_.kind == FormToken::Kind::Name && token_.text == keyword;
  }

  bool IsSymbol(const char* symbol) const {
    return token_.kind == FormToken::Kind::Symbol && token_.text == symbol;
  }

  void Advance() { token_ = lexer_.Next(); }

  [[noreturn]] void Fail(const std::string& message) const {
    throw FormTextError(token_.line, message);
  }

  FormLexer lexer_;
  std::filesystem::path base_dir_;
  FormToken token_;
  std::string out_;
};

}  // namespace

std::string CompileFormText(std::string_view text, const std::filesystem::path& base_dir) {
  return FormCompiler(text, base_dir).Compile();
}

}  // namespace race
