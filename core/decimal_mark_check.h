#pragma once
// Which characters can be the decimal mark without a number text being misread: exactly one
// printable ASCII character that no number text holds otherwise. A digit, "+", "-", "e" or
// "E" would be read as part of the number ("5" as the mark turns 7.15 into 7515), a blank as
// its edge, and any other byte would be invalid UTF-8 or invisible.
//
//   ","  "."  "'"  "/"  -> can be the mark
//   ""  ",,"  "٫" (not ASCII)  " "  "\t"  "5"  "+"  "-"  "e"  "E"  -> cannot
//
// LoadDecimalMark applies it to whatever every edition takes for the locale's separator;
// race-table also refuses a mark given on its command line by it.

#include <optional>
#include <string_view>

namespace race {

enum class MarkFault { kEmpty, kNotAscii, kLonger, kBlank, kControl, kDigit, kSign, kExponent };

// Why `mark` cannot be the decimal mark, or nothing when it can.
std::optional<MarkFault> CheckDecimalMark(std::string_view mark);

}  // namespace race
