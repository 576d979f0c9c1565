#pragma once
// Splits a readable window description into tokens: names, integers, quoted strings, hex byte
// blocks and the punctuation : = [ ] ( ) ,. "//" starts a comment that runs to the line's end.
//
//   Font.Height = -11       Name "Font.Height", Symbol '=', Integer -11
//   Caption = 'It''s'       Name, Symbol, String "It's"  (quotes doubled inside)
//   Data = {0A ff}          Name, Symbol, Bytes {0x0A, 0xFF}

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace race {

// A description that does not follow the format; the message names the line.
class FormTextError : public std::runtime_error {
 public:
  FormTextError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message) {}
};

struct FormToken {
  enum class Kind { Name, Integer, String, Bytes, Symbol, End };
  Kind kind = Kind::End;
  std::string text;  // the name, the string's UTF-8 bytes, the raw bytes, or the symbol
  std::int64_t integer = 0;
  int line = 0;
};

class FormLexer {
 public:
  explicit FormLexer(std::string_view text) : text_(text) {}

  // The next token; Kind::End once the text is used up.
  FormToken Next();

 private:
  void SkipBlanksAndComments();
  FormToken ReadName();
  FormToken ReadInteger();
  FormToken ReadString();
  FormToken ReadBytes();
  FormToken Make(FormToken::Kind kind, std::string text) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace race
