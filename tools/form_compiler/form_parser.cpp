/*
 * Builds the FormObject tree by recursive descent, holding one token of lookahead in token_. The
 * constructor reads the first token. Each parse function starts on its first token and leaves
 * token_ on the token after what it read, through Advance or the Expect helpers. Names and value
 * lengths are checked against the binary stream's limits as they are read. Graphic files are read
 * from disk during parsing, so the tree carries their contents. Every error throws FormTextError
 * with the current token's line.
 */
#include "tools/form_compiler/form_parser.h"

#include "tools/form_compiler/form_lexer.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

namespace race {
namespace {

// The binary stream's limits, checked here where the line of the mistake is still known.
constexpr std::size_t kMaxShortString = 255;
// The largest count a uint32 can hold, 4294967295 bytes.
constexpr std::size_t kMaxValueBytes = std::numeric_limits<std::uint32_t>::max();

class FormParser {
 public:
  FormParser(std::string_view text, std::filesystem::path base_dir)
      : lexer_(text), base_dir_(std::move(base_dir)) {
    // Primes the lookahead so Parse starts with token_ on the first token.
    Advance();
  }

  FormObject Parse() {
    FormObject root = ParseObject();
    // A text holds exactly one root object; any token after its 'end' is an error.
    if (token_.kind != FormToken::Kind::End) Fail("text after the last 'end'");
    return root;
  }

 private:
  FormObject ParseObject() {
    FormObject object;
    ExpectKeyword("object");
    object.name = ExpectName("an object name");
    ExpectSymbol(":");
    object.class_name = ExpectName("a class name");
    // Properties are read until the keyword object or end, so neither word can serve as a property
    // name.
    while (token_.kind == FormToken::Kind::Name && token_.text != "object" &&
           token_.text != "end") {
      std::string name = ExpectName("a property name");
      ExpectSymbol("=");
      object.properties.emplace_back(std::move(name), ParseValue());
    }
    // Once a child has begun, a property line fails at ExpectKeyword("end") instead of being read.
    while (IsKeyword("object"))
      object.children.push_back(ParseObject());
    ExpectKeyword("end");
    return object;
  }

  FormValue ParseValue() {
    FormValue value;
    switch (token_.kind) {
      case FormToken::Kind::Integer:
        // Scalar tokens are consumed after the switch; sets, lists and named values return from
        // their own parsers, which advance past themselves.
        value = token_.integer;
        break;
      case FormToken::Kind::String:
        value = FormString{CheckedValue(token_.text)};
        break;
      case FormToken::Kind::Bytes:
        value = FormBytes{CheckedValue(token_.text)};
        break;
      case FormToken::Kind::Symbol:
        if (token_.text == "[") return ParseSet();
        if (token_.text == "(") return ParseIntegerList();
        // Fail never returns, so control never falls into the Name case.
        Fail("expected a value");
      case FormToken::Kind::Name:
        return ParseNamedValue();
      case FormToken::Kind::End:
        Fail("expected a value");
    }
    Advance();
    return value;
  }

  FormValue ParseNamedValue() {
    const std::string name = CheckedName(token_.text);
    Advance();
    // A name followed by '(' is a graphic's class, as in TJPEGImage('problem.jpg'). Only the exact
    // spellings True and False become booleans, so true is an identifier.
    if (IsSymbol("(")) return ParseGraphic(name);
    if (name == "True" || name == "False") return name == "True";
    return FormIdentifier{name};
  }

  FormValue ParseSet() {
    Advance();
    FormIdentifierSet set;
    // [] and () give empty values. Items are comma separated, and a trailing comma fails because
    // another item is expected after it.
    if (!IsSymbol("]")) {
      set.names.push_back(ExpectName("an identifier"));
      while (IsSymbol(",")) {
        Advance();
        set.names.push_back(ExpectName("an identifier"));
      }
    }
    ExpectSymbol("]");
    return set;
  }

  FormValue ParseIntegerList() {
    Advance();
    FormIntegerList list;
    if (!IsSymbol(")")) {
      list.values.push_back(ExpectInteger());
      while (IsSymbol(",")) {
        Advance();
        list.values.push_back(ExpectInteger());
      }
    }
    ExpectSymbol(")");
    return list;
  }

  FormValue ParseGraphic(const std::string& class_name) {
    Advance();
    if (token_.kind != FormToken::Kind::String) Fail("expected a file name in quotes");
    // The quoted name is joined to base_dir with std::filesystem's operator/, so an absolute name
    // replaces base_dir.
    FormGraphic graphic{class_name, token_.text, ReadFile(base_dir_ / token_.text)};
    // Framed in the stream with its class name and length.
    CheckedValue(graphic.contents, 1 + class_name.size() + 4);
    Advance();
    ExpectSymbol(")");
    return graphic;
  }

  std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path.string());
    // Binary mode, so the file's bytes arrive without newline translation.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  const std::string& CheckedName(const std::string& name) const {
    if (name.size() > kMaxShortString) Fail("name longer than 255 bytes: " + name);
    return name;
  }

  const std::string& CheckedValue(const std::string& value, std::size_t framing = 0) const {
    // The framing is subtracted from the limit instead of added to the size, so the sum cannot
    // wrap; framing is at most 1 + 255 + 4 = 260.
    if (value.size() > kMaxValueBytes - framing) Fail("value longer than 4 GiB");
    return value;
  }

  std::string ExpectName(const char* what) {
    if (token_.kind != FormToken::Kind::Name) Fail(std::string("expected ") + what);
    std::string name = CheckedName(token_.text);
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
    // Reports the line of the token where parsing stopped, which for a missing item is the token
    // found in its place.
    throw FormTextError(token_.line, message);
  }

  FormLexer lexer_;
  std::filesystem::path base_dir_;
  FormToken token_;
};

}  // namespace

FormObject ParseFormText(std::string_view text, const std::filesystem::path& base_dir) {
  return FormParser(text, base_dir).Parse();
}

}  // namespace race
