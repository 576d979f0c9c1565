#include "core/powers_of_ten.h"

#include <cstdint>

namespace race {
namespace {

__extension__ using Wide = unsigned __int128;  // one limb times one factor, exactly

// An exact natural number, just large enough for the largest power: 10^4608 < 2^15308, and
// 240 limbs of 64 bits hold 15360 bits. Used only while compiling.
class BigNatural {
 public:
  constexpr explicit BigNatural(std::uint64_t value) { limbs_[0] = value; }

  constexpr void MultiplyBy(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const Wide product = Wide{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint64_t>(product);
      carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0) limbs_[size_++] = carry;
  }

  // By 10^19, the largest power of ten below 2^64, as far as it goes.
  constexpr void MultiplyByPowerOfTen(int exponent) {
    for (; exponent >= 19; exponent -= 19)
      MultiplyBy(10'000'000'000'000'000'000u);
    for (; exponent > 0; --exponent)
      MultiplyBy(10);
  }

  // Rounded to 64 significant bits, nearest, ties to even.
  constexpr Extended NearestExtended() const {
    const std::size_t length = BitLength();
    int exponent = 16383 + static_cast<int>(length) - 1;
    if (length <= 64) {
      return Extended::FromFields(false, static_cast<std::uint16_t>(exponent),
                                  limbs_[0] << (64 - length));
    }
    const std::size_t dropped = length - 64;
    std::uint64_t significand = Window(dropped);
    const bool half = Bit(dropped - 1);
    if (half && (AnyBitBelow(dropped - 1) || (significand & 1) != 0) && ++significand == 0) {
      significand = 0x8000000000000000u;  // rounded up to 2^64: one bit longer
      ++exponent;
    }
    return Extended::FromFields(false, static_cast<std::uint16_t>(exponent), significand);
  }

 private:
  static constexpr std::size_t kLimbs = 240;

  constexpr bool Bit(std::size_t index) const { return (limbs_[index / 64] >> (index % 64)) & 1; }
  constexpr bool AnyBitBelow(std::size_t index) const {
    for (std::size_t limb = 0; limb < index / 64; ++limb) {
      if (limbs_[limb] != 0) return true;
    }
    return index % 64 != 0 && (limbs_[index / 64] & ((std::uint64_t{1} << (index % 64)) - 1)) != 0;
  }
  // The 64 bits from bit `from` up; they exist, as from + 64 is the bit length.
  constexpr std::uint64_t Window(std::size_t from) const {
    const std::size_t limb = from / 64;
    const std::size_t shift = from % 64;
    if (shift == 0) return limbs_[limb];
    return (limbs_[limb] >> shift) | (limbs_[limb + 1] << (64 - shift));
  }
  constexpr std::size_t BitLength() const {
    std::size_t length = 64 * (size_ - 1);
    for (std::uint64_t top = limbs_[size_ - 1]; top != 0; top >>= 1)
      ++length;
    return length;
  }

  std::array<std::uint64_t, kLimbs> limbs_{};
  std::size_t size_ = 1;
};

// Entry i of a table is 10^(step * i); the powers are built one on the other.
template <std::size_t Size>
constexpr std::array<Extended, Size> PowerTable(int step) {
  std::array<Extended, Size> table{};
  BigNatural power(1);
  table[0] = power.NearestExtended();
  for (std::size_t i = 1; i < Size; ++i) {
    power.MultiplyByPowerOfTen(step);
    table[i] = power.NearestExtended();
  }
  return table;
}

}  // namespace

constexpr std::array<Extended, 32> PowersOfTen1 = PowerTable<32>(1);
constexpr std::array<Extended, 16> PowersOfTen32 = PowerTable<16>(32);
constexpr std::array<Extended, 10> PowersOfTen512 = PowerTable<10>(512);

}  // namespace race
