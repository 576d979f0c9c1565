// The software extended arithmetic against the processor's own 80-bit arithmetic: the same
// operation on the same operands must give the same bit pattern and the same x87 status flags.
// Runs only on x86-64, where long double is that format with 64-bit precision and ties to even.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>   // std::snprintf for the operands of a mismatch
#include <cstring>  // std::memcpy of a double's bits
#include <random>
#include <string>

#include "core/extended.h"
#include "tests/support/x87_bits.h"

// The slow tier builds this file again with more cases under a suite name of its own.
#ifndef RACE_DIFFERENTIAL_CASES
#define RACE_DIFFERENTIAL_CASES 1000000
#endif
#ifndef RACE_DIFFERENTIAL_SUITE
#define RACE_DIFFERENTIAL_SUITE ExtendedHardwareTest
#endif

namespace race {
namespace {

#if defined(__x86_64__)

constexpr std::uint64_t kSeed = 0x5EED0080u;
constexpr long kCases = RACE_DIFFERENTIAL_CASES;
constexpr int kBias = Extended::kExponentBias;

// The status word is read around each operation with the x87's own instructions:
// feclearexcept and fetestexcept would mix in the SSE flags.
void ClearX87Flags() {
  asm volatile("fnclex" ::: "memory");
}
std::uint8_t X87Flags() {
  std::uint16_t status = 0;
  asm volatile("fnstsw %0" : "=m"(status)::"memory");
  return static_cast<std::uint8_t>(status & 0x3F);
}

struct Outcome {
  Extended value;
  std::uint8_t flags;
};

// Operands and result pass through volatile memory so that the operation is one x87
// instruction on loaded registers, done between clearing and reading the status word.
template <typename NativeOp>
Outcome OnHardware(Extended a, Extended b, NativeOp op) {
  volatile long double x = ToNative(a);
  volatile long double y = ToNative(b);
  ClearX87Flags();
  volatile long double result = op(x, y);
  const std::uint8_t flags = X87Flags();
  return {FromNative(result), flags};
}

template <typename SoftOp>
Outcome InSoftware(Extended a, Extended b, SoftOp op) {
  FaultFlags flags;
  const Extended value = op(a, b, flags);
  return {value, flags.bits};
}

std::string Hex(Extended x) {
  char text[96];
  std::snprintf(text, sizeof text, "%c%04X:%016llX (%.21Lg)", x.IsNegative() ? '-' : '+',
                x.ExponentField(), static_cast<unsigned long long>(x.Significand()), ToNative(x));
  return text;
}

std::string Hex(double d) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  char text[64];
  std::snprintf(text, sizeof text, "%016llX (%.17g)", static_cast<unsigned long long>(bits), d);
  return text;
}

std::string FlagsText(std::uint8_t flags) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", flags);
  return text;
}

// `operands` describes the case; it is called only for a mismatch, as formatting is slow.
template <typename Describe>
testing::AssertionResult Same(const Outcome& soft, const Outcome& hard, Describe operands) {
  if (SameBits(soft.value, hard.value) && soft.flags == hard.flags) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << operands() << "\nsoftware " << Hex(soft.value) << " flags " << FlagsText(soft.flags)
         << "\nhardware " << Hex(hard.value) << " flags " << FlagsText(hard.flags);
}

// Operands over the whole format, weighted toward where arithmetic goes wrong: subnormals, the
// ends of the exponent range, significands with long runs of equal bits (rounding edges),
// pairs close to each other (cancellation), exponents that put a product or quotient at the
// edge of the range, the special values and the encodings the x87 rejects.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Bits() { return random_(); }
  int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  bool Coin() { return (random_() & 1) != 0; }

  Extended Any() {
    switch (Below(16)) {
      case 0:
      case 1:
      case 2:
        return Canonical(Coin(), Below(0x8000), Bits());
      case 3:
      case 4:
        return Canonical(Coin(), 0, Bits() >> Below(64));
      case 5:
        return Canonical(Coin(), kEdgeFields[Below(5)], Significand());
      case 6:
      case 7:
      case 8:
        return Canonical(Coin(), kBias - 70 + Below(141), Significand());
      case 9:
      case 10:
        return Canonical(Coin(), Below(0x7FFF), RunSignificand());
      case 11:
      case 12:
        return Special();
      case 13:
        return Rejected();
      default:
        return Canonical(Coin(), Below(0x7FFF), Significand());
    }
  }

  // A second operand for `a`.
  Extended Partner(Extended a) {
    const int field = a.ExponentField();
    switch (Below(8)) {
      case 0:  // nearly equal: cancellation in a difference, ties in a quotient
        return Canonical(Coin(), field + Below(3) - 1,
                         a.Significand() + (Bits() >> Below(64)) * (Coin() ? 1 : ~0ull));
      case 1:  // alignment distances of a sum, with weight where the guard bits run out
        return Canonical(Coin(), field - (Coin() ? Below(140) : kDistances[Below(8)]),
                         Significand());
      case 2:  // product near the bottom or the top of the range
        return Canonical(Coin(), (Coin() ? kBias : 0x7FFE + kBias) - field + Below(140) - 70,
                         Significand());
      case 3:  // quotient near the bottom or the top of the range
        return Canonical(Coin(), field + (Coin() ? kBias : kBias - 0x7FFE) + Below(140) - 70,
                         Significand());
      case 4:  // significand product just below 2^127: rounding may carry it to a power of two
        return Canonical(Coin(), (Coin() ? kBias : 3 * kBias + 1) - field + Below(3) - 1,
                         Reciprocal(a.Significand()) + static_cast<std::uint64_t>(Below(3)) - 1);
      case 5:  // x − x, x + (−x), x / x, and NaNs differing only in sign
        return Coin() ? Negate(a) : a;
      default:
        return Any();
    }
  }

  std::uint64_t Significand() { return Coin() ? Bits() : RunSignificand(); }

 private:
  static constexpr int kEdgeFields[] = {0, 1, 2, 0x7FFD, 0x7FFE};
  static constexpr int kDistances[] = {62, 63, 64, 65, 66, 126, 127, 128};

  static std::uint64_t Reciprocal(std::uint64_t sig) {
    if ((sig >> 63) == 0) return ~0ull;
    __extension__ typedef unsigned __int128 Wide;
    return static_cast<std::uint64_t>((Wide{1} << 127) / sig);
  }

  // Fields clamped to the finite range; the integer bit set exactly when the field is not 0.
  static Extended Canonical(bool negative, int field, std::uint64_t sig) {
    field = field < 0 ? 0 : field > 0x7FFE ? 0x7FFE : field;
    sig = field == 0 ? sig & ~kIntegerBit : sig | kIntegerBit;
    return Extended::FromFields(negative, static_cast<std::uint16_t>(field), sig);
  }

  std::uint64_t RunSignificand() {
    const int k = Coin() ? Below(64) : Coin() ? Below(4) : 60 + Below(4);
    const std::uint64_t low_ones = (std::uint64_t{1} << k) - 1;
    switch (Below(4)) {
      case 0:
        return ~low_ones;
      case 1:
        return kIntegerBit | low_ones;
      case 2:
        return Bits() & ~low_ones;
      default:
        return Bits() | low_ones;
    }
  }

  Extended Special() {
    const bool negative = Coin();
    switch (Below(5)) {
      case 0:
        return Extended::FromFields(negative, 0, 0);
      case 1:
        return Extended::FromFields(negative, 0x7FFF, kIntegerBit);
      case 2:  // quiet NaN
        return Extended::FromFields(negative, 0x7FFF, 0xC000000000000000u | (Bits() >> Below(64)));
      case 3:  // signalling NaN; a payload of 0 would make it an infinity
        return Extended::FromFields(negative, 0x7FFF,
                                    kIntegerBit | ((Bits() >> Below(64)) >> 2) | 1);
      default:
        return Extended::FromFields(true, 0x7FFF, 0xC000000000000000u);
    }
  }

  // Pseudo-denormals, unnormals, pseudo-NaNs and pseudo-infinities.
  Extended Rejected() {
    const bool negative = Coin();
    switch (Below(3)) {
      case 0:
        return Extended::FromFields(negative, 0, Bits() | kIntegerBit);
      case 1:
        return Extended::FromFields(negative, static_cast<std::uint16_t>(1 + Below(0x7FFE)),
                                    (Bits() >> Below(64)) & ~kIntegerBit);
      default:
        return Extended::FromFields(negative, 0x7FFF, (Bits() >> Below(64)) & ~kIntegerBit);
    }
  }

  static constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;
  std::mt19937_64 random_;
};

// Runs `check` on kCases draws and stops at the first mismatch, naming the seed and the case.
template <typename Check>
void Differential(Check check) {
  std::printf("seed %llX, %ld cases\n", static_cast<unsigned long long>(kSeed), kCases);
  OperandSource source(kSeed);
  for (long i = 0; i < kCases; ++i) {
    const testing::AssertionResult result = check(source);
    if (!result) {
      ADD_FAILURE() << "seed " << std::hex << kSeed << std::dec << ", case " << i << "\n"
                    << result.message();
      return;
    }
  }
}

template <typename SoftOp, typename NativeOp>
void DifferentialBinary(SoftOp soft, NativeOp native) {
  Differential([&](OperandSource& source) {
    const Extended a = source.Any();
    const Extended b = source.Partner(a);
    const bool swap = source.Coin();
    const Extended x = swap ? b : a;
    const Extended y = swap ? a : b;
    return Same(InSoftware(x, y, soft), OnHardware(x, y, native),
                [&] { return "a " + Hex(x) + "\nb " + Hex(y); });
  });
}

TEST(RACE_DIFFERENTIAL_SUITE, AddMatchesTheProcessor) {
  DifferentialBinary(Add, [](long double x, long double y) { return x + y; });
}

TEST(RACE_DIFFERENTIAL_SUITE, SubtractMatchesTheProcessor) {
  DifferentialBinary(Subtract, [](long double x, long double y) { return x - y; });
}

TEST(RACE_DIFFERENTIAL_SUITE, MultiplyMatchesTheProcessor) {
  DifferentialBinary(Multiply, [](long double x, long double y) { return x * y; });
}

TEST(RACE_DIFFERENTIAL_SUITE, DivideMatchesTheProcessor) {
  DifferentialBinary(Divide, [](long double x, long double y) { return x / y; });
}

TEST(RACE_DIFFERENTIAL_SUITE, RoundToIntegerMatchesFrndint) {
  Differential([](OperandSource& source) {
    const Extended x =
        source.Coin() ? source.Any()
                      : Extended::FromFields(
                            source.Coin(), static_cast<std::uint16_t>(kBias - 2 + source.Below(68)),
                            source.Significand() | (1ull << 63));
    const auto soft = [](Extended v, Extended, FaultFlags& flags) {
      return RoundToInteger(v, flags);
    };
    const auto native = [](long double v, long double) {
      long double rounded;
      asm volatile("frndint" : "=t"(rounded) : "0"(v));
      return rounded;
    };
    return Same(InSoftware(x, x, soft), OnHardware(x, x, native), [&] { return "x " + Hex(x); });
  });
}

TEST(RACE_DIFFERENTIAL_SUITE, ToDoubleMatchesTheProcessor) {
  Differential([](OperandSource& source) {
    Extended x = source.Any();
    if (source.Coin()) {  // near the ends of the double range, normal and subnormal
      const int field =
          source.Coin() ? kBias - 1022 - 66 + source.Below(70) : kBias + 1020 + source.Below(5);
      x = Extended::FromFields(source.Coin(), static_cast<std::uint16_t>(field),
                               source.Significand() | (1ull << 63));
    }
    FaultFlags soft_flags;
    const double soft = ToDouble(x, soft_flags);
    volatile long double native_x = ToNative(x);
    ClearX87Flags();
    volatile double hard = native_x;
    const std::uint8_t hard_flags = X87Flags();
    const double hard_value = hard;
    if (std::memcmp(&soft, &hard_value, sizeof soft) == 0 && soft_flags.bits == hard_flags) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "x " << Hex(x) << "\nsoftware " << Hex(soft) << " flags "
                                       << FlagsText(soft_flags.bits) << "\nhardware "
                                       << Hex(hard_value) << " flags " << FlagsText(hard_flags);
  });
}

TEST(RACE_DIFFERENTIAL_SUITE, FromDoubleMatchesTheProcessor) {
  Differential([](OperandSource& source) {
    std::uint64_t bits = source.Bits();
    switch (source.Below(4)) {
      case 0:  // subnormal or zero
        bits = (bits & 0x8000000000000000u) |
               ((bits & 0xFFFFFFFFFFFFFu) >> (source.Coin() ? 0 : source.Below(52)));
        break;
      case 1:  // infinity or NaN, quiet or signalling
        bits |= 0x7FF0000000000000u;
        if (source.Coin()) bits &= 0xFFF0000000000000u | (1ull << source.Below(52));
        if (source.Below(8) == 0) bits &= 0xFFF0000000000000u;
        break;
      default:
        break;
    }
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    FaultFlags soft_flags;
    const Outcome soft{FromDouble(d, soft_flags), soft_flags.bits};
    volatile double native_d = d;
    ClearX87Flags();
    volatile long double hard = native_d;
    const std::uint8_t hard_flags = X87Flags();
    return Same(soft, {FromNative(hard), hard_flags}, [&] { return "d " + Hex(d); });
  });
}

TEST(RACE_DIFFERENTIAL_SUITE, FromIntegerMatchesTheProcessor) {
  Differential([](OperandSource& source) {
    const auto n = static_cast<std::int64_t>(source.Bits()) >> source.Below(64);
    volatile std::int64_t native_n = n;
    volatile long double hard = static_cast<long double>(native_n);
    const Extended soft = FromInteger(n);
    if (SameBits(soft, FromNative(hard))) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "n " << n << "\nsoftware " << Hex(soft) << "\nhardware " << Hex(FromNative(hard));
  });
}

TEST(RACE_DIFFERENTIAL_SUITE, CompareMatchesTheProcessor) {
  Differential([](OperandSource& source) {
    const Extended a = source.Any();
    const Extended b = source.Coin() ? source.Partner(a) : a;
    volatile long double x = ToNative(a);
    volatile long double y = ToNative(b);
    const std::partial_ordering hard = x < y    ? std::partial_ordering::less
                                       : x > y  ? std::partial_ordering::greater
                                       : x == y ? std::partial_ordering::equivalent
                                                : std::partial_ordering::unordered;
    if (Compare(a, b) == hard) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "a " << Hex(a) << "\nb " << Hex(b);
  });
}

#else

TEST(RACE_DIFFERENTIAL_SUITE, NeedsTheX87) {
  GTEST_SKIP() << "no 80-bit hardware to compare with";
}

#endif

}  // namespace
}  // namespace race
