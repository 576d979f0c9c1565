// The 128-bit helpers against the compiler's own 128-bit integers, the portable product and
// quotient included: the arithmetic uses them where the processor has no instruction for
// them, so here is the only place they run natively.

#include "core/natural128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace race {
namespace {

__extension__ using Wide = unsigned __int128;

Wide ToWide(Natural128 n) {
  return (Wide{n.high} << 64) | n.low;
}

constexpr std::uint64_t kMax = UINT64_MAX;
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// Values at the edges of each 32-bit half, where carries and corrections happen.
const std::vector<std::uint64_t> kEdges = {
    0,
    1,
    2,
    0xFFFFFFFFu,
    0x100000000u,
    0x100000001u,
    kTop - 1,
    kTop,
    kTop + 1,
    0xFFFFFFFF00000000u,
    0xFFFFFFFF00000001u,
    0x80000000FFFFFFFFu,
    0xC90FDAA22168C235u,
    kMax - 1,
    kMax,
};

TEST(Natural128Test, SumsAndDifferencesCarryAcrossTheHalves) {
  const std::vector<Natural128> values = {{0, 0},    {0, kMax},      {1, 0},   {kMax, kMax},
                                          {kTop, 1}, {0x1234, kTop}, {kMax, 0}};
  for (const Natural128 a : values) {
    for (const Natural128 b : values) {
      EXPECT_EQ(ToWide(a + b), ToWide(a) + ToWide(b));
      EXPECT_EQ(ToWide(a - b), ToWide(a) - ToWide(b));
    }
  }
}

TEST(Natural128Test, ShiftedUpKeepsEveryBit) {
  for (const std::uint64_t value : kEdges) {
    for (int shift = 0; shift < 64; ++shift)
      EXPECT_EQ(ToWide(ShiftedUp(value, shift)), Wide{value} << shift) << value << " " << shift;
  }
}

TEST(Natural128Test, ProductsAreExact) {
  std::mt19937_64 random(20261217);
  std::vector<std::uint64_t> factors = kEdges;
  for (int i = 0; i < 2000; ++i)
    factors.push_back(random());
  for (const std::uint64_t a : factors) {
    for (const std::uint64_t b : kEdges) {
      const Wide expected = Wide{a} * b;
      EXPECT_EQ(ToWide(MultiplyByHalves(a, b)), expected) << a << " " << b;
      EXPECT_EQ(ToWide(MultiplyByHalves(b, a)), expected) << a << " " << b;
      EXPECT_EQ(ToWide(MultiplyFull(a, b)), expected) << a << " " << b;
    }
  }
}

void ExpectQuotient(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
  const Wide dividend = (Wide{high} << 64) | low;
  const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
  const auto remainder = static_cast<std::uint64_t>(dividend % divisor);
  std::uint64_t portable_remainder = 0;
  EXPECT_EQ(DivideByHalves(high, low, divisor, portable_remainder), quotient)
      << high << ":" << low << " / " << divisor;
  EXPECT_EQ(portable_remainder, remainder) << high << ":" << low << " / " << divisor;
  std::uint64_t used_remainder = 0;
  EXPECT_EQ(DivideWide(high, low, divisor, used_remainder), quotient);
  EXPECT_EQ(used_remainder, remainder);
}

// Every divisor with its top bit set and every high word below it, as the significands'
// division has them; the guessed digits are too large by one and by two among these.
TEST(Natural128Test, QuotientsAndRemaindersAreExact) {
  std::vector<std::uint64_t> divisors;
  for (const std::uint64_t edge : kEdges) {
    if ((edge & kTop) != 0) divisors.push_back(edge);
  }
  std::mt19937_64 random(17);
  for (int i = 0; i < 300; ++i)
    divisors.push_back(random() | kTop);
  for (const std::uint64_t divisor : divisors) {
    for (const std::uint64_t high : {std::uint64_t{0}, std::uint64_t{1}, divisor >> 1, divisor - 1,
                                     divisor - 0x100000000u, random() % divisor}) {
      for (const std::uint64_t low : kEdges)
        ExpectQuotient(high, low, divisor);
      ExpectQuotient(high, random(), divisor);
    }
  }
}

}  // namespace
}  // namespace race
