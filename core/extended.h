#pragma once
// The 80-bit extended floating-point format, computed in software so that every result is
// the same bit pattern on every processor and compiler.
//
// The fields, as the x87 stores them in memory: a sign bit, a 15-bit exponent field, bias 16383,
// and a 64-bit significand whose leading (integer) bit is stored. 1.0 is sign 0, exponent field
// 0x3FFF, significand 0x8000000000000000. An exponent field of 0 holds zero and the subnormals
// (integer bit 0); 0x7FFF holds the infinities (significand 0x8000000000000000) and the NaNs.
//
// Every operation rounds to nearest with ties to even at 64 significand bits and reports what
// happened in a FaultFlags passed by the caller; nothing here reads or writes the processor's
// floating-point state. Which faults are errors is decided one floor up (float_unit.h).

#include <compare>
#include <cstdint>

namespace race {

// The sticky fault flags of one computation. Bit positions follow the x87 status word so that a
// test can compare them with the hardware's directly.
struct FaultFlags {
  enum : std::uint8_t {
    kInvalid = 0x01,
    kDenormal = 0x02,  // an operand was subnormal
    kZeroDivide = 0x04,
    kOverflow = 0x08,
    kUnderflow = 0x10,  // tiny and inexact
    kInexact = 0x20,
  };
  std::uint8_t bits = 0;

  void Raise(std::uint8_t which) { bits |= which; }
  bool Any(std::uint8_t which) const { return (bits & which) != 0; }
  void Clear() { bits = 0; }
  friend bool operator==(FaultFlags, FaultFlags) = default;
};

class Extended {
 public:
  static constexpr int kExponentBias = 16383;
  static constexpr std::uint16_t kMaxExponentField = 0x7FFF;

  constexpr Extended() = default;  // +0
  static constexpr Extended FromFields(bool negative, std::uint16_t exponent_field,
                                       std::uint64_t significand) {
    Extended x;
    x.sign_exponent_ =
        static_cast<SignExponentWord>((negative ? 0x8000u : 0u) | (exponent_field & 0x7FFFu));
    x.significand_ = significand;
    return x;
  }

  constexpr bool IsNegative() const { return (sign_exponent_ & 0x8000u) != 0; }
  constexpr std::uint16_t ExponentField() const {
    return static_cast<std::uint16_t>(sign_exponent_ & 0x7FFFu);
  }
  constexpr std::uint64_t Significand() const { return significand_; }

  constexpr bool IsZero() const { return ExponentField() == 0 && significand_ == 0; }
  constexpr bool IsInfinity() const {
    return ExponentField() == kMaxExponentField && significand_ == 0x8000000000000000u;
  }
  constexpr bool IsNaN() const { return ExponentField() == kMaxExponentField && !IsInfinity(); }

  friend constexpr bool SameBits(Extended a, Extended b) {
    return a.sign_exponent_ == b.sign_exponent_ && a.significand_ == b.significand_;
  }

 private:
  // WebAssembly passes and returns every Extended through memory, copied in 64-bit words, and
  // a word loaded right after a 16-bit store into it waits for that store: there the field
  // fills a word. On x86-64 the struct travels in registers, and a 16-bit field keeps GCC's
  // own copies in registers too.
#if defined(__wasm__)
  using SignExponentWord = std::uint64_t;
#else
  using SignExponentWord = std::uint16_t;
#endif

  std::uint64_t significand_ = 0;
  SignExponentWord sign_exponent_ = 0;
};

// Exact conversions.
Extended FromInteger(std::int64_t value);
// Exact; a subnormal double becomes a normal extended. A signalling NaN raises kInvalid and
// is quieted, as the x87 load does.
Extended FromDouble(double value, FaultFlags& flags);

// Arithmetic, each rounded once to 64 significand bits, nearest, ties to even. Invalid
// operations give the x87's default NaN (negative, significand 0xC000000000000000).
Extended Add(Extended a, Extended b, FaultFlags& flags);
Extended Subtract(Extended a, Extended b, FaultFlags& flags);
Extended Multiply(Extended a, Extended b, FaultFlags& flags);
Extended Divide(Extended a, Extended b, FaultFlags& flags);
Extended Negate(Extended a);  // flips the sign only, NaNs included; never faults
Extended Abs(Extended a);

// Rounds to the double nearest (ties to even). Subnormal results are rounded at their own
// precision; beyond the double range the result is an infinity with kOverflow | kInexact.
double ToDouble(Extended value, FaultFlags& flags);

// Rounds to an integral extended value, nearest, ties to even (the x87 FRNDINT).
Extended RoundToInteger(Extended value, FaultFlags& flags);
// An integral extended value of magnitude below 2^63 as an integer; used after
// RoundToInteger, where the caller knows the range.
std::int64_t ToInt64Exact(Extended integral_value);

// IEEE comparison: NaNs are unordered, +0 equals -0.
std::partial_ordering Compare(Extended a, Extended b);

}  // namespace race
