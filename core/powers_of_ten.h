#pragma once
// The three tables of positive powers of ten behind ScaleByPowerOfTen. Each entry is the
// extended value nearest the exact power (no power of ten lies halfway). Up to 10^27 the
// entries are exact: 10^27 = 2^27 * 5^27 and 5^27 < 2^63; from 10^28 on they are rounded.
// Negative powers are not tabled: scaling down divides by these.

#include <array>

#include "core/extended.h"

namespace race {

extern const std::array<Extended, 32> PowersOfTen1;    // [i] = 10^i, i = 0..31
extern const std::array<Extended, 16> PowersOfTen32;   // [i] = 10^(32*i), i = 1..15; [0] = 1
extern const std::array<Extended, 10> PowersOfTen512;  // [i] = 10^(512*i), i = 1..9; [0] = 1

}  // namespace race
