#include "core/powers_of_ten.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace race {
namespace {

// An exact natural number in base 2^32, little end first, for checking the tables: 10^n is
// built by multiplying by 10 one step at a time.
class Natural {
 public:
  static Natural PowerOfTen(int n) {
    Natural x(1);
    for (int i = 0; i < n; ++i)
      x.MultiplyBySmall(10);
    return x;
  }
  explicit Natural(std::uint64_t value) {
    limbs_ = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    Trim();
  }

  void ShiftLeft(int bits) {
    for (; bits >= 32; bits -= 32)
      limbs_.insert(limbs_.begin(), 0);
    for (; bits > 0; --bits)
      MultiplyBySmall(2);
  }
  friend bool operator==(const Natural&, const Natural&) = default;
  friend bool operator<(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i];
    }
    return false;
  }
  // a - b for a >= b.
  friend Natural operator-(Natural a, const Natural& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::int64_t digit =
          std::int64_t{a.limbs_[i]} - borrow - (i < b.limbs_.size() ? b.limbs_[i] : 0);
      borrow = digit < 0 ? 1 : 0;
      a.limbs_[i] = static_cast<std::uint32_t>(digit + (borrow << 32));
    }
    a.Trim();
    return a;
  }

 private:
  void MultiplyBySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  void Trim() {
    while (limbs_.size() > 1 && limbs_.back() == 0)
      limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

// Whether the entry is the extended value nearest 10^n: with entry = m * 2^s (m the 64-bit
// significand), 2 * |m * 2^s - 10^n| < 2^s, and exact equality where s <= 0.
::testing::AssertionResult IsNearestPowerOfTen(Extended entry, int n) {
  if ((entry.Significand() >> 63) == 0 || entry.IsNegative()) {
    return ::testing::AssertionFailure() << "10^" << n << ": not a positive normal number";
  }
  const int s = entry.ExponentField() - Extended::kExponentBias - 63;
  Natural value(entry.Significand());
  Natural exact = Natural::PowerOfTen(n);
  if (s > 0) value.ShiftLeft(s);
  if (s < 0) exact.ShiftLeft(-s);  // then the entry must be exact: scale the power instead
  const Natural error = value < exact ? exact - value : value - exact;
  Natural doubled_error = error;
  doubled_error.ShiftLeft(1);
  Natural ulp(1);
  ulp.ShiftLeft(s > 0 ? s : 0);
  const bool nearest = s > 0 ? doubled_error < ulp : error == Natural(0);
  if (nearest) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "10^" << n << ": fields 0x" << std::hex << entry.ExponentField() << " 0x"
         << entry.Significand() << " are not the nearest extended value";
}

TEST(PowersOfTenTest, EveryEntryIsTheNearestExtendedValue) {
  for (int i = 0; i < 32; ++i)
    EXPECT_TRUE(IsNearestPowerOfTen(PowersOfTen1[i], i));
  for (int i = 1; i < 16; ++i)
    EXPECT_TRUE(IsNearestPowerOfTen(PowersOfTen32[i], 32 * i));
  for (int i = 1; i < 10; ++i)
    EXPECT_TRUE(IsNearestPowerOfTen(PowersOfTen512[i], 512 * i));
}

// 10^27 = 2^27 * 5^27 with 5^27 < 2^63 is the last exact entry; 5^28 needs 66 bits.
TEST(PowersOfTenTest, ExactUpToTenToTheTwentySeventh) {
  std::uint64_t five_to_i = 1;
  for (int i = 0; i <= 27; ++i, five_to_i *= 5) {
    const Extended entry = PowersOfTen1[static_cast<std::size_t>(i)];
    const int zero_bits = std::countr_zero(entry.Significand());
    EXPECT_EQ(entry.Significand() >> zero_bits, five_to_i) << "10^" << i;
  }
}

}  // namespace
}  // namespace race
