/*
 * Turns the fault that CheckDecimalMark reports for a mark into the usage error's words. Where the
 * mark itself is shown, it is quoted through RepairedUtf8 so that invalid UTF-8 still prints as
 * text. A mark with no fault gives nothing.
 */
#include "cli/decimal_mark_fault_text.h"

#include "cli/utf8_repair.h"
#include "core/decimal_mark_check.h"

namespace race {
namespace {

std::string Quoted(std::string_view mark) {
  return "'" + RepairedUtf8(mark) + "'";
}

}  // namespace

std::optional<std::string> DecimalMarkFault(std::string_view mark) {
  const std::optional<MarkFault> fault = CheckDecimalMark(mark);
  if (!fault) return std::nullopt;
  switch (*fault) {
    case MarkFault::kEmpty:
      return "the decimal mark is empty; it must be one character";
    case MarkFault::kNotAscii:
      return Quoted(mark) + " is not ASCII; the decimal mark must be one ASCII character";
    case MarkFault::kLonger:
      // The count is mark.size(), in bytes: the mark ".." reads "'..' is 2 characters".
      return Quoted(mark) + " is " + std::to_string(mark.size()) +
             " characters; the decimal mark must be one";
    case MarkFault::kBlank:
      return "a blank cannot be the decimal mark: numbers begin and end with blanks";
    case MarkFault::kControl:
      // A control character is shown by its code, not quoted, so the byte itself never reaches the
      // message.
      return "a control character (code " + std::to_string(static_cast<int>(mark.front())) +
             ") cannot be the decimal mark: it must be printable";
    case MarkFault::kDigit:
      return Quoted(mark) + " cannot be the decimal mark: it is a digit";
    case MarkFault::kSign:
      return Quoted(mark) + " cannot be the decimal mark: it is a sign";
    case MarkFault::kExponent:
      return Quoted(mark) + " cannot be the decimal mark: it begins an exponent";
  }
  // Every listed case returns, so only a value outside those enumerators gets here.
  return std::nullopt;
}

}  // namespace race
