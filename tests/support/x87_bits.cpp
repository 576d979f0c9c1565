#include "tests/support/x87_bits.h"

#include <cstdint>
#include <cstring>  // std::memcpy: the only well-defined way between the two types

namespace race {

#if defined(__x86_64__)

// Bytes 0–7 hold the significand with its explicit leading bit, bytes 8–9 the sign and the
// biased exponent; the rest of the 16-byte long double is padding.
long double ToNative(Extended x) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = x.Significand();
  const auto sign_exponent =
      static_cast<std::uint16_t>((x.IsNegative() ? 0x8000u : 0u) | x.ExponentField());
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &sign_exponent, 2);
  long double native = 0;
  std::memcpy(&native, bytes, sizeof native);
  return native;
}

Extended FromNative(long double native) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &native, sizeof native);
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&sign_exponent, bytes + 8, 2);
  return Extended::FromFields((sign_exponent & 0x8000u) != 0,
                              static_cast<std::uint16_t>(sign_exponent & 0x7FFFu), significand);
}

#endif

}  // namespace race
