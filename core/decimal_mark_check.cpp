/*
 * Classifies a candidate mark, and the first rule that fails wins. Non-ASCII bytes are checked
 * before length, so the two-byte "٫" gives kNotAscii, not kLonger.
 */
#include "core/decimal_mark_check.h"

namespace race {

std::optional<MarkFault> CheckDecimalMark(std::string_view mark) {
  if (mark.empty()) return MarkFault::kEmpty;
  for (const char byte : mark) {
    if (static_cast<unsigned char>(byte) >= 0x80) return MarkFault::kNotAscii;
  }
  if (mark.size() > 1) return MarkFault::kLonger;
  const char c = mark.front();
  if (c == ' ') return MarkFault::kBlank;
  if (c < ' ' || c == '\x7F') return MarkFault::kControl;
  if (c >= '0' && c <= '9') return MarkFault::kDigit;
  if (c == '+' || c == '-') return MarkFault::kSign;
  if (c == 'e' || c == 'E') return MarkFault::kExponent;
  return std::nullopt;
}

}  // namespace race
