#pragma once
// 128-bit natural numbers for the extended arithmetic's significands, in two 64-bit halves.
// Not the compiler's 128-bit integer: on a 32-bit target such as WebAssembly each of its
// operations is a call into the compiler's run-time library.
//
// The product and the quotient each have a portable form, built from 32-bit halves, and the
// form the arithmetic uses: the processor's own instruction where there is one (a 64-bit
// product, x86-64's division), the portable one elsewhere. The tests check the portable forms
// against the compiler's 128-bit integers.

#include <cstdint>  // UINTPTR_MAX too: whether the target has 64-bit registers

namespace race {

struct Natural128 {
  std::uint64_t high;
  std::uint64_t low;
  bool operator==(const Natural128&) const = default;
};

inline Natural128 operator+(Natural128 a, Natural128 b) {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1u : 0u), low};
}

inline Natural128 operator-(Natural128 a, Natural128 b) {
  return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
}

// value × 2^shift for shift 0..63.
inline Natural128 ShiftedUp(std::uint64_t value, int shift) {
  return {shift == 0 ? 0 : value >> (64 - shift), value << shift};
}

// a × b from four products of 32-bit halves.
inline Natural128 MultiplyByHalves(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLowHalf = 0xFFFFFFFFu;
  const std::uint64_t low_low = (a & kLowHalf) * (b & kLowHalf);
  const std::uint64_t high_low = (a >> 32) * (b & kLowHalf);
  const std::uint64_t low_high = (a & kLowHalf) * (b >> 32);
  // The middle column: three numbers below 2^32 each, so no carry is lost.
  const std::uint64_t middle = (low_low >> 32) + (high_low & kLowHalf) + (low_high & kLowHalf);
  return {(a >> 32) * (b >> 32) + (high_low >> 32) + (low_high >> 32) + (middle >> 32),
          (middle << 32) | (low_low & kLowHalf)};
}

inline Natural128 MultiplyFull(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__) && UINTPTR_MAX > 0xFFFFFFFFu
  // A 64-bit processor's one instruction.
  __extension__ const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return MultiplyByHalves(a, b);
#endif
}

// (high:low) / divisor for high < divisor and the divisor's top bit set, so that the quotient
// fits in 64 bits: two steps of the schoolbook division in base 2^32.
inline std::uint64_t DivideByHalves(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                    std::uint64_t& remainder) {
  const std::uint64_t divisor_high = divisor >> 32;
  const std::uint64_t divisor_low = divisor & 0xFFFFFFFFu;
  // (remainder:digit) / divisor for remainder < divisor. The digit guessed from the divisor's
  // top half is at most two too large, as the divisor's top bit is set.
  const auto step = [&](std::uint64_t digit) {
    std::uint64_t guess = remainder / divisor_high;
    std::uint64_t guess_rest = remainder - guess * divisor_high;
    while ((guess >> 32) != 0 || guess * divisor_low > ((guess_rest << 32) | digit)) {
      --guess;
      guess_rest += divisor_high;
      if ((guess_rest >> 32) != 0) break;
    }
    // Modulo 2^64: the true remainder is below the divisor, so nothing of it is lost.
    remainder = ((remainder << 32) | digit) - guess * divisor;
    return guess;
  };
  remainder = high;
  const std::uint64_t quotient_high = step(low >> 32);
  return (quotient_high << 32) | step(low & 0xFFFFFFFFu);
}

inline std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                std::uint64_t& remainder) {
#if defined(__x86_64__)
  // high < divisor rules out the instruction's overflow fault.
  std::uint64_t quotient = 0;
  asm("divq %[divisor]"
      : "=a"(quotient), "=d"(remainder)
      : [divisor] "r"(divisor), "a"(low), "d"(high)
      : "cc");
  return quotient;
#else
  return DivideByHalves(high, low, divisor, remainder);
#endif
}

}  // namespace race
