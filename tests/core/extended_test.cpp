// Hand-checked cases of the software extended arithmetic: the fields of known values, the
// rounding boundaries and the fault flags of each special case.

#include "core/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>   // std::snprintf for readable bit patterns
#include <cstring>  // std::memcpy for the bits of a double
#include <limits>
#include <string>

namespace race {
namespace {

using F = FaultFlags;

constexpr std::uint64_t kOne = 0x8000000000000000u;  // the integer bit alone

// Splits the word as the 80-bit format stores it: bit 15 is the sign and bits 0-14 are the biased
// field. For example, X(0xC000, kOne) is -2: the sign is set and the field is 0x3FFF + 1.
constexpr Extended X(std::uint16_t sign_and_field, std::uint64_t sig) {
  return Extended::FromFields((sign_and_field & 0x8000u) != 0,
                              static_cast<std::uint16_t>(sign_and_field & 0x7FFFu), sig);
}

// The bias is 0x3FFF, so field 0x3FFF with the integer bit alone is 1. Infinity is field 0x7FFF
// with only the integer bit. The default NaN carries the sign with the top two significand bits
// set.
const Extended kOneX = X(0x3FFF, kOne);
const Extended kTwo = X(0x4000, kOne);
const Extended kZero = X(0x0000, 0);
const Extended kNegativeZero = X(0x8000, 0);
const Extended kInfinity = X(0x7FFF, kOne);
const Extended kNegativeInfinity = X(0xFFFF, kOne);
const Extended kDefaultNaN = X(0xFFFF, 0xC000000000000000u);
// The smallest normal is 2^-16382. The smallest subnormal, field 0 and significand 1, is 2^-16445.
// kTwoPi differs from kPi by one in the field only, so doubling pi is exact.
const Extended kLargest = X(0x7FFE, 0xFFFFFFFFFFFFFFFFu);
const Extended kSmallestNormal = X(0x0001, kOne);
const Extended kSmallestSubnormal = X(0x0000, 1);
const Extended kPi = X(0x4000, 0xC90FDAA22168C235u);
const Extended kTwoPi = X(0x4001, 0xC90FDAA22168C235u);

// Prints 1 as +3FFF:8000000000000000, which is 23 bytes with the terminator.
std::string Hex(Extended x) {
  char text[40];
  std::snprintf(text, sizeof text, "%c%04X:%016llX", x.IsNegative() ? '-' : '+', x.ExponentField(),
                static_cast<unsigned long long>(x.Significand()));
  return text;
}

std::uint64_t BitsOf(double d) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

double DoubleFromBits(std::uint64_t bits) {
  double d = 0;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

TEST(ExtendedTest, FromIntegerGivesTheFields) {
  struct Case {
    std::int64_t value;
    Extended expected;
  };
  // 21 is 1.0101 × 2^4 in binary, so its field is 0x4003 and 0xA8 is the top byte of its
  // significand. 2^63 - 1 has 63 bits, field 0x403D, shifted up one with bit 0 clear. -2^63 is
  // field 0x403E with the integer bit alone.
  const Case cases[] = {
      {0, kZero},
      {1, kOneX},
      {-2, X(0xC000, kOne)},
      {21, X(0x4003, 0xA800000000000000u)},
      {std::numeric_limits<std::int64_t>::max(), X(0x403D, 0xFFFFFFFFFFFFFFFEu)},
      {std::numeric_limits<std::int64_t>::min(), X(0xC03E, kOne)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameBits(FromInteger(c.value), c.expected))
        << c.value << " gives " << Hex(FromInteger(c.value)) << ", not " << Hex(c.expected);
  }
}

enum class Op { kAdd, kSubtract, kMultiply, kDivide };

Extended Apply(Op op, Extended a, Extended b, FaultFlags& flags) {
  switch (op) {
    case Op::kAdd:
      return Add(a, b, flags);
    case Op::kSubtract:
      return Subtract(a, b, flags);
    case Op::kMultiply:
      return Multiply(a, b, flags);
    case Op::kDivide:
      return Divide(a, b, flags);
  }
  return {};
}

struct BinaryCase {
  const char* what;
  Op op;
  Extended a;
  Extended b;
  Extended expected;
  // These are the whole FaultFlags bits the operation must leave, so an extra flag also fails the
  // case.
  std::uint8_t flags;
};

// At exponent 0 one unit in the last place is 2^-63. So 2^-64 (field 0x3FBF) added to 1 is exactly
// half a unit, a tie that stays on the even significand, while (1 + 2^-63) + 2^-64 goes up to kOne
// | 2. Below 1 the unit is 2^-64, so subtracting 2^-65 is again a tie. One third is 0.0101… in
// binary, field 0x3FFD, and its bits past the 64th exceed half, so the last A becomes B.
const BinaryCase kBinaryCases[] = {
    {"1 + 1", Op::kAdd, kOneX, kOneX, kTwo, 0},
    {"pi × 2 is exact", Op::kMultiply, kPi, kTwo, kTwoPi, 0},
    {"1 + 2^-64: a tie, kept even", Op::kAdd, kOneX, X(0x3FBF, kOne), kOneX, F::kInexact},
    {"(1 + 2^-63) + 2^-64: a tie, rounded up to even", Op::kAdd, X(0x3FFF, kOne | 1),
     X(0x3FBF, kOne), X(0x3FFF, kOne | 2), F::kInexact},
    {"1 + a hair over 2^-64: above the tie", Op::kAdd, kOneX, X(0x3FBF, kOne | 1),
     X(0x3FFF, kOne | 1), F::kInexact},
    {"1 - 2^-65 rounds back to 1", Op::kSubtract, kOneX, X(0x3FBE, kOne), kOneX, F::kInexact},
    {"1 / 3", Op::kDivide, kOneX, X(0x4000, 0xC000000000000000u), X(0x3FFD, 0xAAAAAAAAAAAAAAABu),
     F::kInexact},
    {"smallest normal / 2^63 is the smallest subnormal, exact", Op::kDivide, kSmallestNormal,
     X(0x403E, kOne), kSmallestSubnormal, 0},
    {"smallest subnormal × 1/2: a tie, to zero", Op::kMultiply, kSmallestSubnormal, X(0x3FFE, kOne),
     kZero, F::kDenormal | F::kUnderflow | F::kInexact},
    {"smallest subnormal × 3/4: up to itself", Op::kMultiply, kSmallestSubnormal,
     X(0x3FFE, 0xC000000000000000u), kSmallestSubnormal,
     F::kDenormal | F::kUnderflow | F::kInexact},
    {"just below 2^-16382, rounded up to it: not tiny after rounding", Op::kMultiply,
     X(0x3FFF - 8191, kOne | 1), X(0x3FFF - 8192, 0xFFFFFFFFFFFFFFFEu), kSmallestNormal,
     F::kInexact},
    {"2^-16382 × (1 - 2^-64): tiny, a tie up to the smallest normal", Op::kMultiply,
     kSmallestNormal, X(0x3FFE, 0xFFFFFFFFFFFFFFFFu), kSmallestNormal, F::kUnderflow | F::kInexact},
    {"subnormal difference of normals is exact", Op::kSubtract, X(0x0001, kOne | 5),
     kSmallestNormal, X(0x0000, 5), 0},
    {"largest + largest overflows", Op::kAdd, kLargest, kLargest, kInfinity,
     F::kOverflow | F::kInexact},
    {"-largest × 2 overflows", Op::kMultiply, Negate(kLargest), kTwo, kNegativeInfinity,
     F::kOverflow | F::kInexact},
    {"0 / 0", Op::kDivide, kZero, kZero, kDefaultNaN, F::kInvalid},
    {"inf - inf", Op::kSubtract, kInfinity, kInfinity, kDefaultNaN, F::kInvalid},
    {"0 × -inf", Op::kMultiply, kZero, kNegativeInfinity, kDefaultNaN, F::kInvalid},
    {"1 / 0", Op::kDivide, kOneX, kZero, kInfinity, F::kZeroDivide},
    {"-1 / 0", Op::kDivide, Negate(kOneX), kZero, kNegativeInfinity, F::kZeroDivide},
    {"subnormal / 0 reports only the division by zero", Op::kDivide, kSmallestSubnormal,
     kNegativeZero, kNegativeInfinity, F::kZeroDivide},
    {"x - x is +0", Op::kSubtract, kPi, kPi, kZero, 0},
    {"-x + x is +0", Op::kAdd, Negate(kPi), kPi, kZero, 0},
    {"-0 + -0 is -0", Op::kAdd, kNegativeZero, kNegativeZero, kNegativeZero, 0},
    {"-0 - +0 is -0", Op::kSubtract, kNegativeZero, kZero, kNegativeZero, 0},
    {"quiet NaN before a signalling one of larger payload", Op::kAdd,
     X(0x7FFF, 0xC000000000000001u), X(0xFFFF, 0xA000000000000000u), X(0x7FFF, 0xC000000000000001u),
     F::kInvalid},
    {"of two quiet NaNs the larger payload", Op::kSubtract, X(0x7FFF, 0xC000000000000001u),
     X(0xFFFF, 0xC000000000000002u), X(0xFFFF, 0xC000000000000002u), 0},
    {"of NaNs differing in sign the positive", Op::kDivide, X(0xFFFF, 0xC000000000000001u),
     X(0x7FFF, 0xC000000000000001u), X(0x7FFF, 0xC000000000000001u), 0},
    {"signalling NaN quieted", Op::kMultiply, kOneX, X(0xFFFF, 0x8000000000000001u),
     X(0xFFFF, 0xC000000000000001u), F::kInvalid},
    {"unnormal operand is invalid", Op::kAdd, X(0x3FFF, 0x4000000000000000u), kOneX, kDefaultNaN,
     F::kInvalid},
};

// Tininess is judged after rounding. 2^-16382 × (1 - 2^-126) rounds to 2^-16382 even with an
// unbounded exponent, so only inexact is set. 2^-16382 × (1 - 2^-64) is exact at 64 bits yet below
// the smallest normal, so it underflows, although the final tie lifts it to the smallest normal.
TEST(ExtendedTest, BinaryOperationsRoundAndFlagAsTheX87) {
  for (const BinaryCase& c : kBinaryCases) {
    FaultFlags flags;
    // Among NaNs a quiet operand beats a signalling one whatever the payloads. Of two quiet NaNs
    // the larger payload wins, and of equal payloads the positive one. A signalling NaN returns
    // with bit 62 set. Signalling and unnormal operands (nonzero field, integer bit clear) set
    // kInvalid.
    const Extended result = Apply(c.op, c.a, c.b, flags);
    EXPECT_TRUE(SameBits(result, c.expected))
        << c.what << ": " << Hex(result) << ", not " << Hex(c.expected);
    EXPECT_EQ(flags.bits, c.flags) << c.what;
  }
}

TEST(ExtendedTest, ToDoubleRoundsOnceAtItsPrecision) {
  struct Case {
    const char* what;
    Extended value;
    std::uint64_t expected_bits;
    std::uint8_t flags;
  };
  // A double keeps 53 of the 64 bits, so 0x400 is exactly half of bit 11. With bit 11 clear the
  // tie stays at 1; with it set (0xC00) it rises to fraction 2. At field 0x43FE (2^1023), 0x…FC00
  // is halfway past DBL_MAX and rounds to even 2^1024, overflowing, while 0x…FBFF stays at
  // DBL_MAX.
  const Case cases[] = {
      {"2 pi", kTwoPi, 0x401921FB54442D18u, F::kInexact},
      {"1", kOneX, 0x3FF0000000000000u, 0},
      {"a tie at bit 11, kept even", X(0x3FFF, kOne | 0x400), 0x3FF0000000000000u, F::kInexact},
      {"a tie at bit 11, rounded up to even", X(0x3FFF, kOne | 0xC00), 0x3FF0000000000002u,
       F::kInexact},
      {"just below the overflow threshold", X(0x43FE, 0xFFFFFFFFFFFFFBFFu), 0x7FEFFFFFFFFFFFFFu,
       F::kInexact},
      {"at the overflow threshold", X(0xC3FE, 0xFFFFFFFFFFFFFC00u), 0xFFF0000000000000u,
       F::kOverflow | F::kInexact},
      {"2^-1075, a tie between 0 and the smallest subnormal", X(0x3BCC, kOne), 0,
       F::kUnderflow | F::kInexact},
      {"rounded up to the smallest normal: not tiny after rounding", X(0x3C00, 0xFFFFFFFFFFFFFFF0u),
       0x0010000000000000u, F::kInexact},
      {"an extended subnormal underflows to zero", kSmallestSubnormal, 0,
       F::kUnderflow | F::kInexact},
      {"-0", kNegativeZero, 0x8000000000000000u, 0},
      {"quiet NaN keeps the top of its payload", X(0xFFFF, 0xC000000000000FFFu),
       0xFFF8000000000001u, 0},
      {"signalling NaN is quieted", X(0x7FFF, 0x8000000000000800u), 0x7FF8000000000001u,
       F::kInvalid},
  };
  // 2^-1075 (field 0x3BCC) ties to zero. Field 0x3C00 with 0x…F0 is 2^-1022(1 - 2^-60), which
  // rounds up to the smallest normal and so is not tiny. NaN payloads keep significand bits 61 to
  // 11, so 0x…FFF and 0x…800 both leave fraction 1.
  for (const Case& c : cases) {
    FaultFlags flags;
    const double d = ToDouble(c.value, flags);
    EXPECT_EQ(BitsOf(d), c.expected_bits) << c.what << " (" << Hex(c.value) << ")";
    EXPECT_EQ(flags.bits, c.flags) << c.what;
  }
}

TEST(ExtendedTest, FromDoubleIsExact) {
  struct Case {
    const char* what;
    std::uint64_t bits;
    Extended expected;
    std::uint8_t flags;
  };
  // Widening appends 11 zero bits, so pi's significand ends in C000. 2^-1074 becomes normal at
  // field 0x3FFF - 1074 = 0x3BCD. A signalling payload of 1 moves to bit 11 and gains bit 62.
  const Case cases[] = {
      {"2 pi", 0x401921FB54442D18u, X(0x4001, 0xC90FDAA22168C000u), 0},
      {"-0", 0x8000000000000000u, kNegativeZero, 0},
      {"the smallest subnormal becomes normal", 1, X(0x3BCD, kOne), F::kDenormal},
      {"the largest double", 0x7FEFFFFFFFFFFFFFu, X(0x43FE, 0xFFFFFFFFFFFFF800u), 0},
      {"-infinity", 0xFFF0000000000000u, kNegativeInfinity, 0},
      {"signalling NaN quieted", 0x7FF0000000000001u, X(0x7FFF, 0xC000000000000800u), F::kInvalid},
  };
  for (const Case& c : cases) {
    FaultFlags flags;
    const Extended x = FromDouble(DoubleFromBits(c.bits), flags);
    EXPECT_TRUE(SameBits(x, c.expected)) << c.what << ": " << Hex(x);
    EXPECT_EQ(flags.bits, c.flags) << c.what;
  }
}

TEST(ExtendedTest, RoundToIntegerTiesToEven) {
  struct Case {
    const char* what;
    Extended value;
    Extended expected;
    std::uint8_t flags;
  };
  // Field 0x403D with every bit set is 2^63 - 1/2, a tie that goes to the even 2^63. At field
  // 0x403E the lowest significand bit weighs 1, so 2^63 + 1 is already integral.
  const Case cases[] = {
      {"2.5", X(0x4000, 0xA000000000000000u), kTwo, F::kInexact},
      {"3.5", X(0x4000, 0xE000000000000000u), X(0x4001, kOne), F::kInexact},
      {"0.5", X(0x3FFE, kOne), kZero, F::kInexact},
      {"-0.3 keeps its sign", X(0xBFFD, 0x9999999999999999u), kNegativeZero, F::kInexact},
      {"2^63 - 0.5 up to 2^63", X(0x403D, 0xFFFFFFFFFFFFFFFFu), X(0x403E, kOne), F::kInexact},
      {"2^63 + 1 is integral", X(0x403E, kOne | 1), X(0x403E, kOne | 1), 0},
      {"a subnormal", kSmallestSubnormal, kZero, F::kDenormal | F::kInexact},
      {"-infinity", kNegativeInfinity, kNegativeInfinity, 0},
  };
  for (const Case& c : cases) {
    FaultFlags flags;
    const Extended x = RoundToInteger(c.value, flags);
    EXPECT_TRUE(SameBits(x, c.expected)) << c.what << ": " << Hex(x);
    EXPECT_EQ(flags.bits, c.flags) << c.what;
  }
}

TEST(ExtendedTest, ToInt64ExactReadsIntegralValues) {
  const std::int64_t values[] = {0,
                                 1,
                                 -1,
                                 21,
                                 -1000000007,
                                 std::numeric_limits<std::int64_t>::max(),
                                 std::numeric_limits<std::int64_t>::min() + 1};
  for (const std::int64_t n : values)
    EXPECT_EQ(ToInt64Exact(FromInteger(n)), n);
  EXPECT_EQ(ToInt64Exact(kNegativeZero), 0);
}

TEST(ExtendedTest, CompareIsAPartialOrder) {
  struct Case {
    Extended a;
    Extended b;
    std::partial_ordering expected;
  };
  const Extended nan = X(0x7FFF, 0xC000000000000000u);
  // The pseudo-denormal (field 0, integer bit set) and the smallest normal are both 2^-16382. Any
  // NaN leaves the pair unordered, even against itself.
  const Case cases[] = {
      {kZero, kNegativeZero, std::partial_ordering::equivalent},
      {kOneX, X(0x3FFF, kOne | 1), std::partial_ordering::less},
      {Negate(kOneX), Negate(kTwo), std::partial_ordering::greater},
      {kSmallestSubnormal, kNegativeZero, std::partial_ordering::greater},
      {kNegativeInfinity, Negate(kLargest), std::partial_ordering::less},
      {kSmallestNormal, X(0x0000, kOne), std::partial_ordering::equivalent},  // pseudo-denormal
      {nan, nan, std::partial_ordering::unordered},
      {kOneX, nan, std::partial_ordering::unordered},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Compare(c.a, c.b), c.expected) << Hex(c.a) << " vs " << Hex(c.b);
  }
}

TEST(ExtendedTest, NegateAndAbsTouchOnlyTheSign) {
  const Extended nan = X(0x7FFF, 0x8000000000000001u);
  // A signalling NaN keeps bit 62 clear through Negate. Only the sign changes.
  EXPECT_TRUE(SameBits(Negate(nan), X(0xFFFF, 0x8000000000000001u)));
  EXPECT_TRUE(SameBits(Negate(kNegativeZero), kZero));
  EXPECT_TRUE(SameBits(Abs(Negate(kPi)), kPi));
  EXPECT_TRUE(SameBits(Abs(kDefaultNaN), X(0x7FFF, 0xC000000000000000u)));
}

}  // namespace
}  // namespace race
