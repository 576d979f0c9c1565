/*
 * Checks a decimal mark by a fixed order of tests, where the first test that fails gives the
 * reason. MarkChoice applies the same check to the locale's separator. When the locale gives no
 * separator or one that is refused, MarkChoice falls back to ".".
 */
#include "cli/decimal_mark_rule.h"

#include "cli/utf8_repair.h"

namespace race {
namespace {

std::string Quoted(std::string_view mark) {
  return "'" + RepairedUtf8(mark) + "'";
}

}  // namespace

std::optional<std::string> DecimalMarkFault(std::string_view mark) {
  if (mark.empty()) return "the decimal mark is empty; it must be one character";
  for (const char byte : mark) {
    // Non-ASCII is tested before length, so "é", two bytes, is reported as not ASCII rather than
    // as 2 characters.
    if (static_cast<unsigned char>(byte) >= 0x80)
      return Quoted(mark) + " is not ASCII; the decimal mark must be one ASCII character";
  }
  if (mark.size() > 1)
    return Quoted(mark) + " is " + std::to_string(mark.size()) +
           " characters; the decimal mark must be one";
  const char c = mark.front();
  if (c == ' ') return "a blank cannot be the decimal mark: numbers begin and end with blanks";
  // Bytes from 0x80 were refused above, so c is 0 to 127 whether char is signed or not. c < ' '
  // thus catches exactly the C0 controls.
  if (c < ' ' || c == '\x7F')
    return "a control character (code " + std::to_string(static_cast<int>(c)) +
           ") cannot be the decimal mark: it must be printable";
  if (c >= '0' && c <= '9') return Quoted(mark) + " cannot be the decimal mark: it is a digit";
  if (c == '+' || c == '-') return Quoted(mark) + " cannot be the decimal mark: it is a sign";
  if (c == 'e' || c == 'E')
    return Quoted(mark) + " cannot be the decimal mark: it begins an exponent";
  return std::nullopt;
}

std::optional<std::string> MarkChoice::DecimalSeparator() const {
  // The mark from the command line is returned as given and is not checked again here.
  if (given_) return std::string(1, *given_);
  const std::optional<std::string> separator = locale_.DecimalSeparator();
  // A locale separator that the rule refuses, such as one of several bytes, gives "." just as a
  // missing one does.
  if (separator && !DecimalMarkFault(*separator)) return separator;
  return ".";
}

}  // namespace race
