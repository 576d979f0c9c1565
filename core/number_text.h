#pragma once
// Numbers as the user types and reads them. One character, DecimalMark, separates integer and
// fractional digits both ways; numbers are never grouped. Each conversion reads DecimalMark
// once, at its start, and allocates nothing but its result text.
//
//   ParseFloatText("  2.5  ") -> 2.5         ParseFloatText("1e") -> 1
//   ParseFloatText("1E4999")  -> error (beyond the extended range), "1E500" is fine
//   FormatFloatGeneral(1.0 / 3) -> "0.333333333333333"   FormatFloatGeneral(1e15) -> "1E15"
//   FormatInteger(-5) -> "-5"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace race {

// The value of a text: blanks (code 32 only), an optional sign, digits with at most one
// DecimalMark among or around them, an optional exponent "E"/"e" with optional sign and
// digits, blanks. Throws EConvertError, quoting the text exactly, for anything else and for
// values beyond the extended range. Runs under kParseFpuControl and restores the caller's
// setting, with clear flags, before it returns or throws.
Extended ParseFloatText(std::string_view text);

// The general format with 15 significant digits: fixed notation from 0.0001 up to
// 999999999999999, scientific ("1.5E-5", "1E15") outside; "INF", "-INF", "NAN". Never ends
// in the mark or in a fractional "0". A double is passed widened, which is exact. The value
// is a canonical extended (integer bit set exactly when the exponent field is not 0).
std::string FormatFloatGeneral(Extended value);

// Number texts are built in a buffer of this size, longer than any of them.
inline constexpr std::size_t kNumberTextCapacity = 64;
using NumberTextBuffer = std::array<char, kNumberTextCapacity>;

// The same text, written into `buffer` without allocating, for callers that copy it into
// strings of their own (which then keep their storage from one number to the next). The view
// lasts as long as the buffer and its next use.
std::string_view FormatFloatGeneral(Extended value, NumberTextBuffer& buffer);

// The decimal digits with a "-" for negatives: "21", "0", "-2147483648".
std::string FormatInteger(std::int32_t value);
// The same text, written into `buffer` without allocating.
std::string_view FormatInteger(std::int32_t value, NumberTextBuffer& buffer);

// The two stages below, exposed for their tests.

// x * 10^k, rounded after each factor: |k| is split into 10^(|k| mod 32), 10^(32 * ((|k| div
// 32) mod 16)) and 10^(512 * (|k| div 512)), applied in that order (the last two only when not
// 1), multiplying for k > 0 and dividing for k < 0. k >= 5120 gives +infinity and k <= -5120
// gives +0, silently.
Extended ScaleByPowerOfTen(Extended x, std::int32_t k);

// A number as 0.d1d2d3... x 10^exponent, with at most 15 digits, none of them a leading or
// trailing "0". Zero (and every extended subnormal) has no digits and exponent 0.
struct DecimalForm {
  static constexpr std::int16_t kInfinityExponent = 32767;
  static constexpr std::int16_t kNaNExponent = -32768;

  std::int16_t exponent = 0;
  bool negative = false;
  // The digits, and room after them for a copy of 16 bytes from any of them (the text's
  // writer copies runs in blocks of that size).
  std::array<char, 32> digit_buffer{};
  std::uint8_t digit_count = 0;

  std::string_view Digits() const { return {digit_buffer.data(), digit_count}; }
};

// x scaled to an 18-digit integer, then cut to 15 digits rounding half up at the 16th: two
// roundings, so not always the correctly rounded 15 digits (the double nearest
// 1.229294942982475E-11 gives 122929494298248, not ...247).
DecimalForm ToDecimalForm(Extended x);

}  // namespace race
