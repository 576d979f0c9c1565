#include "core/extended.h"

#include <bit>      // std::countl_zero for normalizing significands
#include <cstring>  // std::memcpy for the bits of a double
#include <utility>  // std::swap of the addends

#include "core/natural128.h"

namespace race {
namespace {

constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;
constexpr std::uint64_t kQuietBit = 0x4000000000000000u;
constexpr std::uint64_t kHalf = kIntegerBit;  // one half, as a top-aligned fraction

// The encodings the x87 accepts as operands, by what it does with them. Unnormals and the
// pseudo-NaNs and pseudo-infinities (integer bit clear where it must be set) are rejected as
// invalid; a pseudo-denormal (exponent field 0, integer bit set) counts as a denormal.
enum class Kind { kZero, kFinite, kInfinity, kQuietNaN, kSignallingNaN, kUnsupported };

// An operand taken apart. A finite value is significand × 2^(exponent − 63) with the
// significand's top bit set, so subnormals are normalized here and the exponent may lie below
// the format's range: down to −16382 − 63 for the smallest subnormal.
struct Unpacked {
  Kind kind = Kind::kZero;
  bool negative = false;
  bool denormal = false;  // exponent field 0 and not zero
  int exponent = 0;
  std::uint64_t significand = 0;
};

Unpacked Unpack(Extended x) {
  Unpacked u;
  u.negative = x.IsNegative();
  const int field = x.ExponentField();
  const std::uint64_t sig = x.Significand();
  const bool integer_bit = (sig & kIntegerBit) != 0;
  if (field == Extended::kMaxExponentField) {
    if (!integer_bit) {
      u.kind = Kind::kUnsupported;
    } else if (sig == kIntegerBit) {
      u.kind = Kind::kInfinity;
    } else {
      u.kind = (sig & kQuietBit) != 0 ? Kind::kQuietNaN : Kind::kSignallingNaN;
    }
    u.significand = sig;
    return u;
  }
  if (field == 0) {
    if (sig == 0) return u;
    const int shift = std::countl_zero(sig);
    u.kind = Kind::kFinite;
    u.denormal = true;
    u.exponent = 1 - Extended::kExponentBias - shift;
    u.significand = sig << shift;
    return u;
  }
  u.kind = integer_bit ? Kind::kFinite : Kind::kUnsupported;
  u.exponent = field - Extended::kExponentBias;
  u.significand = sig;
  return u;
}

// Finite, normal and canonical: exponent field 1..0x7FFE with the integer bit set. Operands
// that are all normal meet no special case, so the operations go straight to their arithmetic.
bool IsNormal(Extended x) {
  return x.ExponentField() != 0 && x.ExponentField() != Extended::kMaxExponentField &&
         (x.Significand() & kIntegerBit) != 0;
}

int Exponent(Extended normal) {
  return normal.ExponentField() - Extended::kExponentBias;
}

// What Unpack gives for a normal operand, without its classification.
Unpacked UnpackNormal(Extended x) {
  return {Kind::kFinite, x.IsNegative(), false, Exponent(x), x.Significand()};
}

bool IsNaN(const Unpacked& u) {
  return u.kind == Kind::kQuietNaN || u.kind == Kind::kSignallingNaN;
}

Extended Zero(bool negative) {
  return Extended::FromFields(negative, 0, 0);
}
Extended Infinity(bool negative) {
  return Extended::FromFields(negative, Extended::kMaxExponentField, kIntegerBit);
}
Extended DefaultNaN() {
  return Extended::FromFields(true, Extended::kMaxExponentField, kIntegerBit | kQuietBit);
}

// A binary floating-point format as the rounding sees it: `precision` significand bits and the
// unbiased exponents of its normal numbers.
struct Format {
  int precision;
  int min_exponent;
  int max_exponent;
};
constexpr Format kExtendedFormat{64, 1 - Extended::kExponentBias, Extended::kExponentBias};
constexpr Format kDoubleFormat{53, -1022, 1023};

// sig:rest (rest the bits after the binary point) shifted right by `drop` bits: the integer
// part, and the fraction dropped, top-aligned (one half is 2^63) with every lost bit ORed into
// bit 0. Bit 0 then tells only "more than nothing", which is all that rounding needs as long
// as the rounding point lies at least two bits above it.
struct Shifted {
  std::uint64_t kept;
  std::uint64_t fraction;
};

Shifted ShiftRightSticky(std::uint64_t sig, std::uint64_t rest, int drop) {
  if (drop == 0) return {sig, rest};
  if (drop < 64) {
    const std::uint64_t lost = rest << (64 - drop);
    return {sig >> drop, (sig << (64 - drop)) | (rest >> drop) | (lost != 0 ? 1u : 0u)};
  }
  if (drop == 64) return {0, sig | (rest != 0 ? 1u : 0u)};
  if (drop < 128) {
    const std::uint64_t lost = (sig << (128 - drop)) | rest;
    return {0, (sig >> (drop - 64)) | (lost != 0 ? 1u : 0u)};
  }
  return {0, (sig | rest) != 0 ? 1u : 0u};
}

bool RoundsUp(Shifted s) {
  return s.fraction > kHalf || (s.fraction == kHalf && (s.kept & 1) != 0);
}

std::uint64_t RoundNearestEven(Shifted s) {
  return s.kept + (RoundsUp(s) ? 1 : 0);
}

// A value rounded to a format: `significand` holds `precision` bits, its top bit set for a
// normal number. The exponent min_exponent − 1 marks a subnormal or zero and max_exponent + 1
// an infinity, so that both map onto the format's reserved exponent fields.
struct Rounded {
  int exponent;
  std::uint64_t significand;
};

// The one rounding of every operation: (sig + rest / 2^64) × 2^(exponent − 63), sig with its
// top bit set, rounded to nearest even in `format` with gradual underflow. The flags follow the
// x87 with all faults masked: overflow gives an infinity; underflow is reported only for an
// inexact result that is tiny after rounding, i.e. whose rounding to `precision` bits with an
// unbounded exponent still lies below 2^min_exponent.
[[gnu::noinline]] Rounded RoundToFormat(const Format& format, int exponent, std::uint64_t sig,
                                        std::uint64_t rest, FaultFlags& flags) {
  const int normal_drop = 64 - format.precision;
  const std::uint64_t top_bit = std::uint64_t{1} << (format.precision - 1);
  const std::uint64_t all_ones = top_bit + (top_bit - 1);  // no shift by 64 for precision 64
  const Shifted at_precision = ShiftRightSticky(sig, rest, normal_drop);
  // Only all ones rounded up leaves the precision; the result is the next power of two.
  const bool carries = at_precision.kept == all_ones && RoundsUp(at_precision);
  if (exponent >= format.min_exponent) {
    if (carries) ++exponent;
    if (exponent > format.max_exponent) {
      flags.Raise(FaultFlags::kOverflow | FaultFlags::kInexact);
      return {format.max_exponent + 1, top_bit};
    }
    if (at_precision.fraction != 0) flags.Raise(FaultFlags::kInexact);
    return {exponent, carries ? top_bit : RoundNearestEven(at_precision)};
  }
  const Shifted shifted =
      ShiftRightSticky(sig, rest, normal_drop + (format.min_exponent - exponent));
  const std::uint64_t kept = RoundNearestEven(shifted);
  if (shifted.fraction != 0) {
    flags.Raise(FaultFlags::kInexact);
    const bool reaches_normal = exponent == format.min_exponent - 1 && carries;
    if (!reaches_normal) flags.Raise(FaultFlags::kUnderflow);
  }
  // Rounding up the largest subnormal gives the smallest normal, top bit set.
  const bool normal = (kept & top_bit) != 0;
  return {normal ? format.min_exponent : format.min_exponent - 1, kept};
}

// Whether RoundInsideRange may stand in for RoundToFormat: a normal result that not even a
// carry can take beyond max_exponent, the case of almost every operation.
bool IsInsideRange(const Format& format, int exponent) {
  return exponent >= format.min_exponent && exponent < format.max_exponent;
}

// RoundToFormat's steps for such a result, without its checks of range.
template <int kPrecision>
Rounded RoundInsideRange(int exponent, Shifted at_precision, FaultFlags& flags) {
  constexpr std::uint64_t kTopBit = std::uint64_t{1} << (kPrecision - 1);
  constexpr std::uint64_t kAllOnes = kTopBit + (kTopBit - 1);
  if (at_precision.fraction == 0) return {exponent, at_precision.kept};
  flags.Raise(FaultFlags::kInexact);
  if (!RoundsUp(at_precision)) return {exponent, at_precision.kept};
  if (at_precision.kept == kAllOnes) return {exponent + 1, kTopBit};  // the next power of two
  return {exponent, at_precision.kept + 1};
}

Extended RoundToExtended(bool negative, int exponent, std::uint64_t sig, std::uint64_t rest,
                         FaultFlags& flags) {
  const Rounded r = IsInsideRange(kExtendedFormat, exponent)
                        ? RoundInsideRange<kExtendedFormat.precision>(exponent, {sig, rest}, flags)
                        : RoundToFormat(kExtendedFormat, exponent, sig, rest, flags);
  return Extended::FromFields(
      negative, static_cast<std::uint16_t>(r.exponent + Extended::kExponentBias), r.significand);
}

// The top 64 bits of a nonzero 128-bit value, made the significand: returns the exponent for
// RoundToExtended when `wide` stands for wide × 2^(top_exponent − 127).
int NormalizeWide(Natural128 wide, int top_exponent, std::uint64_t& sig, std::uint64_t& rest) {
  if (wide.high == 0) {
    const int shift = std::countl_zero(wide.low);
    sig = wide.low << shift;
    rest = 0;
    return top_exponent - 64 - shift;
  }
  const int shift = std::countl_zero(wide.high);
  sig = shift == 0 ? wide.high : (wide.high << shift) | (wide.low >> (64 - shift));
  rest = wide.low << shift;
  return top_exponent - shift;
}

Extended Pack(const Unpacked& u, FaultFlags& flags) {
  return RoundToExtended(u.negative, u.exponent, u.significand, 0, flags);
}

// The x87's choice between NaN operands: the larger significand as stored, so a quiet NaN
// (quiet bit set) before a signalling one, and of two NaNs differing only in sign the positive
// one. The result is always quiet; a signalling operand raises kInvalid.
Extended PropagateNaN(Extended a, Extended b, FaultFlags& flags) {
  const Unpacked ua = Unpack(a);
  const Unpacked ub = Unpack(b);
  if (ua.kind == Kind::kSignallingNaN || ub.kind == Kind::kSignallingNaN) {
    flags.Raise(FaultFlags::kInvalid);
  }
  Extended chosen = IsNaN(ua) ? a : b;
  if (IsNaN(ua) && IsNaN(ub)) {
    if (ua.significand != ub.significand) {
      chosen = ua.significand > ub.significand ? a : b;
    } else {
      chosen = ua.negative ? b : a;
    }
  }
  return Extended::FromFields(chosen.IsNegative(), chosen.ExponentField(),
                              chosen.Significand() | kQuietBit);
}

// What every binary operation does before its own arithmetic: a rejected encoding is invalid,
// a NaN operand decides the result. Returns true when `result` is final.
bool ResolveNaNOperands(Extended a, Extended b, const Unpacked& ua, const Unpacked& ub,
                        FaultFlags& flags, Extended& result) {
  if (ua.kind == Kind::kUnsupported || ub.kind == Kind::kUnsupported) {
    flags.Raise(FaultFlags::kInvalid);
    result = DefaultNaN();
    return true;
  }
  if (IsNaN(ua) || IsNaN(ub)) {
    result = PropagateNaN(a, b, flags);
    return true;
  }
  return false;
}

void RaiseDenormal(const Unpacked& ua, const Unpacked& ub, FaultFlags& flags) {
  if (ua.denormal || ub.denormal) flags.Raise(FaultFlags::kDenormal);
}

// The smaller significand placed against the larger one's bits 126..63 (see AddFinite): exact
// up to a distance of 63; beyond that the bits shifted out are ORed into bit 0.
Natural128 AlignSmaller(std::uint64_t sig, int distance) {
  if (distance <= 63) return ShiftedUp(sig, 63 - distance);
  if (distance < 127) {
    const int drop = distance - 63;  // 1..63
    return {0, (sig >> drop) | ((sig << (64 - drop)) != 0 ? 1u : 0u)};
  }
  return {0, 1};  // even the top bit lies below bit 0: only "more than nothing" is left
}

// The finite paths below are inlined into their operations, so that on the common path no
// value crosses a call: WebAssembly passes and returns each one through memory.

// a + b for finite nonzero operands.
[[gnu::always_inline]] inline Extended AddFinite(Unpacked a, Unpacked b, FaultFlags& flags) {
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
    std::swap(a, b);
  }
  // Both significands sit at bits 126..63, leaving bit 127 for the carry of a sum and 63 guard
  // bits below. Bits of the smaller operand are lost only for an alignment shift of 64 or more;
  // they are ORed into bit 0, and such a difference needs at most one bit of renormalization
  // (larger >= 2^126, smaller < 2^63), so bit 0 stays far below the rounding point.
  const Natural128 larger = ShiftedUp(a.significand, 63);
  const Natural128 smaller = AlignSmaller(b.significand, a.exponent - b.exponent);
  const Natural128 magnitude = a.negative == b.negative ? larger + smaller : larger - smaller;
  if (magnitude == Natural128{0, 0}) return Zero(false);  // x − x is +0 when rounding to nearest
  std::uint64_t sig = 0;
  std::uint64_t rest = 0;
  const int exponent = NormalizeWide(magnitude, a.exponent + 1, sig, rest);
  return RoundToExtended(a.negative, exponent, sig, rest, flags);
}

Extended AddUnpacked(const Unpacked& a, const Unpacked& b, FaultFlags& flags) {
  if (a.kind == Kind::kInfinity || b.kind == Kind::kInfinity) {
    if (a.kind == b.kind && a.negative != b.negative) {
      flags.Raise(FaultFlags::kInvalid);
      return DefaultNaN();
    }
    return Infinity(a.kind == Kind::kInfinity ? a.negative : b.negative);
  }
  if (a.kind == Kind::kZero && b.kind == Kind::kZero) return Zero(a.negative && b.negative);
  if (a.kind == Kind::kZero) return Pack(b, flags);
  if (b.kind == Kind::kZero) return Pack(a, flags);
  return AddFinite(a, b, flags);
}

// The product of finite nonzero operands, sign and exponents already combined.
[[gnu::always_inline]] inline Extended MultiplyFinite(bool negative, int exponent_sum,
                                                      std::uint64_t a_sig, std::uint64_t b_sig,
                                                      FaultFlags& flags) {
  // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
  std::uint64_t sig = 0;
  std::uint64_t rest = 0;
  const int exponent = NormalizeWide(MultiplyFull(a_sig, b_sig), exponent_sum + 1, sig, rest);
  return RoundToExtended(negative, exponent, sig, rest, flags);
}

// The quotient of finite nonzero operands, sign and exponents already combined.
[[gnu::always_inline]] inline Extended DivideFinite(bool negative, int exponent_difference,
                                                    std::uint64_t a_sig, std::uint64_t b_sig,
                                                    FaultFlags& flags) {
  // A quotient of 64 bits, [2^63, 2^64): the dividend is shifted by 64 when its significand is
  // the smaller (ratio in (1/2, 1)), else by 63 (ratio in [1, 2)); either way its high word is
  // below the divisor. The remainder then says whether the rest is below or above one half;
  // it is never exactly one half, as that quotient would have 65 significant bits and
  // quotient × divisor could then not be a 64-bit dividend.
  const bool smaller = a_sig < b_sig;
  const std::uint64_t high = smaller ? a_sig : a_sig >> 1;
  const std::uint64_t low = smaller ? 0 : a_sig << 63;
  std::uint64_t remainder = 0;
  const std::uint64_t sig = DivideWide(high, low, b_sig, remainder);
  std::uint64_t rest = 0;
  if (remainder != 0) {
    // remainder > divisor − remainder is 2·remainder > divisor without overflow.
    const bool above_half = remainder > b_sig - remainder;
    rest = (above_half ? kHalf : 0) | 1;
  }
  const int exponent = exponent_difference - (smaller ? 1 : 0);
  return RoundToExtended(negative, exponent, sig, rest, flags);
}

// A finite value rounded to an integer; `value` is returned as it is when already integral.
Extended RoundFiniteToInteger(Extended value, const Unpacked& u, FaultFlags& flags) {
  if (u.exponent >= 63) return value;  // the unit bit is the last significand bit or beyond
  // The 63 − exponent bits after the binary point are rounded off; the integer left has at most
  // 64 bits (2^63 when 0.111…1 × 2^63 rounds up).
  const Shifted shifted = ShiftRightSticky(u.significand, 0, 63 - u.exponent);
  const std::uint64_t integer = RoundNearestEven(shifted);
  if (shifted.fraction != 0) flags.Raise(FaultFlags::kInexact);
  if (integer == 0) return Zero(u.negative);
  const int shift = std::countl_zero(integer);
  return Extended::FromFields(u.negative,
                              static_cast<std::uint16_t>(Extended::kExponentBias + 63 - shift),
                              integer << shift);
}

// The general paths, for operands that are not all normal. They stay out of line so that the
// common path of each operation needs no stack frame of its own.

[[gnu::noinline]] Extended AddGeneral(Extended a, Extended b, bool negate_b, FaultFlags& flags) {
  const Unpacked ua = Unpack(a);
  Unpacked ub = Unpack(b);
  Extended result;
  if (ResolveNaNOperands(a, b, ua, ub, flags, result)) return result;
  RaiseDenormal(ua, ub, flags);
  if (negate_b) ub.negative = !ub.negative;
  return AddUnpacked(ua, ub, flags);
}

[[gnu::noinline]] Extended MultiplyGeneral(Extended a, Extended b, FaultFlags& flags) {
  const Unpacked ua = Unpack(a);
  const Unpacked ub = Unpack(b);
  Extended result;
  if (ResolveNaNOperands(a, b, ua, ub, flags, result)) return result;
  const bool negative = ua.negative != ub.negative;
  const bool any_infinity = ua.kind == Kind::kInfinity || ub.kind == Kind::kInfinity;
  const bool any_zero = ua.kind == Kind::kZero || ub.kind == Kind::kZero;
  if (any_infinity && any_zero) {
    flags.Raise(FaultFlags::kInvalid);
    return DefaultNaN();
  }
  RaiseDenormal(ua, ub, flags);
  if (any_infinity) return Infinity(negative);
  if (any_zero) return Zero(negative);
  return MultiplyFinite(negative, ua.exponent + ub.exponent, ua.significand, ub.significand, flags);
}

[[gnu::noinline]] Extended DivideGeneral(Extended a, Extended b, FaultFlags& flags) {
  const Unpacked ua = Unpack(a);
  const Unpacked ub = Unpack(b);
  Extended result;
  if (ResolveNaNOperands(a, b, ua, ub, flags, result)) return result;
  const bool negative = ua.negative != ub.negative;
  if (ua.kind == ub.kind && (ua.kind == Kind::kZero || ua.kind == Kind::kInfinity)) {
    flags.Raise(FaultFlags::kInvalid);
    return DefaultNaN();
  }
  // The x87 reports a division by zero alone, even when the dividend is a denormal.
  if (ub.kind == Kind::kZero && ua.kind == Kind::kFinite) {
    flags.Raise(FaultFlags::kZeroDivide);
    return Infinity(negative);
  }
  RaiseDenormal(ua, ub, flags);
  if (ua.kind == Kind::kInfinity || ub.kind == Kind::kZero) return Infinity(negative);
  if (ua.kind == Kind::kZero || ub.kind == Kind::kInfinity) return Zero(negative);
  return DivideFinite(negative, ua.exponent - ub.exponent, ua.significand, ub.significand, flags);
}

}  // namespace

Extended FromInteger(std::int64_t value) {
  if (value == 0) return Extended{};
  // Negating in unsigned arithmetic also covers −2^63.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const int shift = std::countl_zero(magnitude);
  return Extended::FromFields(value < 0,
                              static_cast<std::uint16_t>(Extended::kExponentBias + 63 - shift),
                              magnitude << shift);
}

Extended FromDouble(double value, FaultFlags& flags) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFu;
  if (field == 0x7FF) {
    std::uint64_t sig = kIntegerBit | (fraction << 11);
    if (fraction != 0 && (sig & kQuietBit) == 0) {
      flags.Raise(FaultFlags::kInvalid);
      sig |= kQuietBit;
    }
    return Extended::FromFields(negative, Extended::kMaxExponentField, sig);
  }
  if (field == 0) {
    if (fraction == 0) return Zero(negative);
    flags.Raise(FaultFlags::kDenormal);
    // fraction × 2^−1074, normalized: the exponent stays far inside the extended range.
    const int shift = std::countl_zero(fraction);
    return Extended::FromFields(
        negative, static_cast<std::uint16_t>(Extended::kExponentBias - 1074 + 63 - shift),
        fraction << shift);
  }
  return Extended::FromFields(negative,
                              static_cast<std::uint16_t>(field - 1023 + Extended::kExponentBias),
                              kIntegerBit | (fraction << 11));
}

Extended Add(Extended a, Extended b, FaultFlags& flags) {
  if (IsNormal(a) && IsNormal(b)) return AddFinite(UnpackNormal(a), UnpackNormal(b), flags);
  return AddGeneral(a, b, false, flags);
}

Extended Subtract(Extended a, Extended b, FaultFlags& flags) {
  if (IsNormal(a) && IsNormal(b)) {
    return AddFinite(UnpackNormal(a), UnpackNormal(Negate(b)), flags);
  }
  return AddGeneral(a, b, true, flags);
}

Extended Multiply(Extended a, Extended b, FaultFlags& flags) {
  if (IsNormal(a) && IsNormal(b)) {
    return MultiplyFinite(a.IsNegative() != b.IsNegative(), Exponent(a) + Exponent(b),
                          a.Significand(), b.Significand(), flags);
  }
  return MultiplyGeneral(a, b, flags);
}

Extended Divide(Extended a, Extended b, FaultFlags& flags) {
  if (IsNormal(a) && IsNormal(b)) {
    return DivideFinite(a.IsNegative() != b.IsNegative(), Exponent(a) - Exponent(b),
                        a.Significand(), b.Significand(), flags);
  }
  return DivideGeneral(a, b, flags);
}

Extended Negate(Extended a) {
  return Extended::FromFields(!a.IsNegative(), a.ExponentField(), a.Significand());
}

Extended Abs(Extended a) {
  return Extended::FromFields(false, a.ExponentField(), a.Significand());
}

double ToDouble(Extended value, FaultFlags& flags) {
  const Unpacked u = IsNormal(value) ? UnpackNormal(value) : Unpack(value);
  const std::uint64_t sign = u.negative ? std::uint64_t{1} << 63 : 0;
  std::uint64_t bits = 0;
  switch (u.kind) {
    case Kind::kUnsupported:
      flags.Raise(FaultFlags::kInvalid);
      bits = 0xFFF8000000000000u;
      break;
    case Kind::kSignallingNaN:
      flags.Raise(FaultFlags::kInvalid);
      [[fallthrough]];
    case Kind::kQuietNaN:  // the top 52 fraction bits, quieted
      bits = sign | 0x7FF8000000000000u | ((u.significand >> 11) & 0xFFFFFFFFFFFFFu);
      break;
    case Kind::kInfinity:
      bits = sign | 0x7FF0000000000000u;
      break;
    case Kind::kZero:
      bits = sign;
      break;
    case Kind::kFinite: {
      // A store to double does not report a denormal operand.
      constexpr int kDrop = 64 - kDoubleFormat.precision;
      const Rounded r = IsInsideRange(kDoubleFormat, u.exponent)
                            ? RoundInsideRange<kDoubleFormat.precision>(
                                  u.exponent, ShiftRightSticky(u.significand, 0, kDrop), flags)
                            : RoundToFormat(kDoubleFormat, u.exponent, u.significand, 0, flags);
      const auto field = static_cast<std::uint64_t>(r.exponent + 1023);
      bits = sign | (field << 52) | (r.significand & 0xFFFFFFFFFFFFFu);
      break;
    }
  }
  double result = 0;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

Extended RoundToInteger(Extended value, FaultFlags& flags) {
  if (IsNormal(value)) return RoundFiniteToInteger(value, UnpackNormal(value), flags);
  const Unpacked u = Unpack(value);
  switch (u.kind) {
    case Kind::kUnsupported:
      flags.Raise(FaultFlags::kInvalid);
      return DefaultNaN();
    case Kind::kSignallingNaN:
    case Kind::kQuietNaN:
      return PropagateNaN(value, value, flags);
    case Kind::kZero:
    case Kind::kInfinity:
      return value;
    case Kind::kFinite:
      break;
  }
  if (u.denormal) flags.Raise(FaultFlags::kDenormal);
  return RoundFiniteToInteger(value, u, flags);
}

std::int64_t ToInt64Exact(Extended integral_value) {
  const int exponent = integral_value.ExponentField() - Extended::kExponentBias;
  if (exponent < 0) return 0;  // zero: an integral value has no bits below 1 otherwise
  const std::uint64_t magnitude = integral_value.Significand() >> (63 - exponent);
  return integral_value.IsNegative() ? -static_cast<std::int64_t>(magnitude)
                                     : static_cast<std::int64_t>(magnitude);
}

std::partial_ordering Compare(Extended a, Extended b) {
  const Unpacked ua = Unpack(a);
  const Unpacked ub = Unpack(b);
  if (IsNaN(ua) || IsNaN(ub) || ua.kind == Kind::kUnsupported || ub.kind == Kind::kUnsupported) {
    return std::partial_ordering::unordered;
  }
  if (ua.kind == Kind::kZero && ub.kind == Kind::kZero) return std::partial_ordering::equivalent;
  // Magnitudes as (class, exponent, significand): zero below every finite, infinity above.
  const auto rank = [](const Unpacked& u) {
    return u.kind == Kind::kZero ? 0 : u.kind == Kind::kFinite ? 1 : 2;
  };
  const auto magnitude_order = [&](const Unpacked& x, const Unpacked& y) {
    if (rank(x) != rank(y)) return rank(x) <=> rank(y);
    if (x.exponent != y.exponent) return x.exponent <=> y.exponent;
    return x.significand <=> y.significand;
  };
  if (ua.negative != ub.negative) {
    // Not both zero, so the signs decide.
    return ua.negative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  const std::strong_ordering order = magnitude_order(ua, ub);
  return ua.negative ? 0 <=> order : order <=> 0;
}

}  // namespace race
