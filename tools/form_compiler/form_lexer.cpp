/*
 * Splits the description text into tokens on demand. Each Next call skips blanks and comments,
 * picks a reader from the first remaining character, and returns a token stamped with the current
 * line. The lexer holds only a position and a line counter over a string_view, so the text must
 * outlive it. Lines are counted wherever a newline is consumed: in the skipper and inside byte
 * blocks. A character that starts no token, and any malformed integer, string or byte block,
 * throws FormTextError.
 */
#include "tools/form_compiler/form_lexer.h"

#include <limits>

namespace race {
namespace {

bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsNamePart(char c) {
  // Dots and digits may follow the first character but not start a name, so Font.Height is one
  // name.
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

FormToken FormLexer::Next() {
  SkipBlanksAndComments();
  if (pos_ == text_.size()) return Make(FormToken::Kind::End, "");
  const char c = text_[pos_];
  if (IsNameStart(c)) return ReadName();
  if (IsDigit(c) || c == '-') return ReadInteger();
  if (c == '\'') return ReadString();
  if (c == '{') return ReadBytes();
  // One-character symbols only; any other character, such as ';' or a lone '/', reaches the error
  // below.
  if (std::string_view(":=[](),").find(c) != std::string_view::npos) {
    ++pos_;
    return Make(FormToken::Kind::Symbol, std::string(1, c));
  }
  throw FormTextError(line_, std::string("unexpected character '") + c + "'");
}

void FormLexer::SkipBlanksAndComments() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == '\n') {
      ++line_;
      ++pos_;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++pos_;
    } else if (text_.substr(pos_, 2) == "//") {
      while (pos_ < text_.size() && text_[pos_] != '\n')
        ++pos_;
    } else {
      return;
    }
  }
}

FormToken FormLexer::ReadName() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && IsNamePart(text_[pos_]))
    ++pos_;
  return Make(FormToken::Kind::Name, std::string(text_.substr(start, pos_ - start)));
}

FormToken FormLexer::ReadInteger() {
  const bool negative = text_[pos_] == '-';
  if (negative) ++pos_;
  if (pos_ == text_.size() || !IsDigit(text_[pos_]))
    throw FormTextError(line_, "'-' without digits");
  // Accumulated as a negative number, whose range is one larger, so that INT64_MIN fits.
  std::int64_t value = 0;
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  while (pos_ < text_.size() && IsDigit(text_[pos_])) {
    const int digit = text_[pos_++] - '0';
    // Checked before multiplying: value * 10 - digit must stay at or above kMin. Truncating
    // division makes the bound exact. With value -922337203685477580, digit 8 passes and gives
    // kMin. Digit 9 gives a bound of -922337203685477579, which value is below, so it throws.
    if (value < (kMin + digit) / 10) throw FormTextError(line_, "integer out of range");
    value = value * 10 - digit;
  }
  // 9223372036854775808 without a minus reaches kMin but has no positive counterpart, so it is
  // rejected; with the minus it is kept.
  if (!negative && value == kMin) throw FormTextError(line_, "integer out of range");
  FormToken token = Make(FormToken::Kind::Integer, "");
  // Negating cannot overflow here, since a positive kMin was rejected above.
  token.integer = negative ? value : -value;
  return token;
}

FormToken FormLexer::ReadString() {
  std::string value;
  ++pos_;
  for (;;) {
    // A string must close on its own line; a newline inside the quotes throws.
    if (pos_ == text_.size() || text_[pos_] == '\n')
      throw FormTextError(line_, "unterminated string");
    const char c = text_[pos_++];
    if (c != '\'') {
      value += c;
    } else if (pos_ < text_.size() && text_[pos_] == '\'') {
      value += '\'';
      ++pos_;
    } else {
      return Make(FormToken::Kind::String, value);
    }
  }
}

FormToken FormLexer::ReadBytes() {
  // Kept because a block may span lines: the unterminated-block error and the token report the
  // opening line, while a bad digit reports its own line.
  const int first_line = line_;
  std::string bytes;
  int high = -1;
  for (++pos_;; ++pos_) {
    if (pos_ == text_.size()) throw FormTextError(first_line, "unterminated byte block");
    const char c = text_[pos_];
    if (c == '}') break;
    if (c == '\n') ++line_;
    // Whitespace is skipped even between the two digits of a byte, because high survives the skip,
    // so "0 A" gives 0x0A.
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    const int nibble = HexValue(c);
    if (nibble < 0) throw FormTextError(line_, std::string("not a hex digit: '") + c + "'");
    if (high < 0) {
      high = nibble;
    } else {
      bytes += static_cast<char>(high * 16 + nibble);
      high = -1;
    }
  }
  ++pos_;
  if (high >= 0) throw FormTextError(line_, "odd number of hex digits");
  FormToken token = Make(FormToken::Kind::Bytes, bytes);
  token.line = first_line;
  return token;
}

// Uses the line reached after reading, which equals the token's line for every token that cannot
// span lines; ReadBytes overrides it.
FormToken FormLexer::Make(FormToken::Kind kind, std::string text) const {
  FormToken token;
  token.kind = kind;
  token.text = std::move(text);
  token.line = line_;
  return token;
}

}  // namespace race
