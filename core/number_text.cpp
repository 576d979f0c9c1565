#include "core/number_text.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "core/decimal_mark.h"
#include "core/errors.h"
#include "core/float_unit.h"
#include "core/natural128.h"
#include "core/powers_of_ten.h"
#include "core/string_table.h"

namespace race {
namespace {

constexpr Extended kPositiveInfinity =
    Extended::FromFields(false, Extended::kMaxExponentField, 0x8000000000000000u);
// Beyond these the scale saturates to infinity or zero whatever x is.
constexpr std::int32_t kScaleLimit = 5120;
// Taking exponent digits stops at 500, so "1E4999" is read whole and "1E5000" is not.
constexpr int kExponentDigitStop = 500;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Exact: every 64-bit integer fits the 64-bit significand.
Extended FromUnsigned(std::uint64_t value) {
  if (value == 0) return Extended{};
  const int shift = std::countl_zero(value);
  return Extended::FromFields(
      false, static_cast<std::uint16_t>(Extended::kExponentBias + 63 - shift), value << shift);
}

// a = a * 10 + digit, each step rounded to extended. While a stays below 2^64 both steps are
// exact, so the digits are gathered in an integer and widened once; the rounding extended
// steps take over only for a run of about 20 digits or more.
class MantissaValue {
 public:
  void Append(int digit, FloatUnit& unit) {
    if (!wide_) {
      if (exact_ <= kExactLimit) {
        exact_ = exact_ * 10 + static_cast<std::uint64_t>(digit);
        return;
      }
      wide_ = true;
      value_ = FromUnsigned(exact_);
    }
    value_ = unit.Add(unit.Multiply(value_, PowersOfTen1[1]), FromInteger(digit));
  }
  Extended value() const { return wide_ ? value_ : FromUnsigned(exact_); }

 private:
  // The largest a for which a * 10 + 9 < 2^64.
  static constexpr std::uint64_t kExactLimit = (UINT64_MAX - 9) / 10;

  std::uint64_t exact_ = 0;
  bool wide_ = false;
  Extended value_;
};

// Reads the text by the grammar and computes its value on the way; nothing when the text
// breaks the grammar. Faults are left in the unit's flags for the caller.
class NumberReader {
 public:
  NumberReader(std::string_view text, char mark) : text_(text), mark_(mark) {}

  std::optional<Extended> Read(FloatUnit& unit) {
    SkipBlanks();
    const bool negative = Peek() == '-';
    if (Peek() == '+' || negative) ++pos_;

    MantissaValue mantissa;
    const bool has_integer_digits = ReadDigits(mantissa, unit) > 0;
    const bool has_mark = Peek() == mark_ && pos_ < text_.size();
    std::int64_t fraction_digits = 0;
    if (has_mark) {
      ++pos_;
      fraction_digits = ReadDigits(mantissa, unit);
    }
    if (!has_integer_digits && !has_mark) return std::nullopt;

    const int exponent = ReadExponent();
    SkipBlanks();
    if (pos_ != text_.size()) return std::nullopt;

    const std::int64_t k =
        std::clamp<std::int64_t>(exponent - fraction_digits, -kScaleLimit, kScaleLimit);
    const Extended magnitude = ScaleByPowerOfTen(mantissa.value(), static_cast<std::int32_t>(k));
    return negative ? Negate(magnitude) : magnitude;
  }

 private:
  // The character under the cursor, or NUL at the end (never a valid character there).
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void SkipBlanks() {
    while (Peek() == ' ')
      ++pos_;
  }
  std::int64_t ReadDigits(MantissaValue& mantissa, FloatUnit& unit) {
    const std::size_t start = pos_;
    for (; IsDigit(Peek()); ++pos_)
      mantissa.Append(Peek() - '0', unit);
    return static_cast<std::int64_t>(pos_ - start);
  }
  // 0 when there is none or it has no digits ("1e", "1E-").
  int ReadExponent() {
    if (Peek() != 'E' && Peek() != 'e') return 0;
    ++pos_;
    const bool negative = Peek() == '-';
    if (Peek() == '+' || negative) ++pos_;
    int value = 0;
    for (; IsDigit(Peek()) && value < kExponentDigitStop; ++pos_)
      value = value * 10 + (Peek() - '0');
    return negative ? -value : value;
  }

  std::string_view text_;
  char mark_;
  std::size_t pos_ = 0;
};

// value / D for value < 2^31, as a multiplication and a shift. Compilers do that for a
// native target by themselves, but WebAssembly compilers leave the division to the engine,
// which divides even by a constant, at several times the cost. With s = 31 + ceil(log2 D) and
// the multiplier m = ceil(2^s / D) = (2^s + e) / D, e < D <= 2^(s - 31), the product value × m
// exceeds value × 2^s / D by value × e / D < 2^s / D: too little to reach the next multiple.
// m < 2^32, so the product fits 64 bits.
template <std::uint32_t D>
constexpr std::uint32_t Quotient(std::uint32_t value) {
  constexpr int kShift = 31 + std::bit_width(D - 1);
  constexpr std::uint64_t kMultiplier = ((std::uint64_t{1} << kShift) + D - 1) / D;
  return static_cast<std::uint32_t>((value * kMultiplier) >> kShift);
}
static_assert(Quotient<100>(0x7FFFFFFF) == 0x7FFFFFFF / 100 &&
              Quotient<1000>(0x7FFFFFFF) == 0x7FFFFFFF / 1000 &&
              Quotient<100'000'000>(0x7FFFFFFF) == 0x7FFFFFFF / 100'000'000);

// "00" to "99": two digits per division keep the dependency chains short.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes value < 10^(2 * Pairs) as exactly 2 * Pairs digits, leading zeros included.
template <int Pairs>
void WriteDigitPairs(std::uint32_t value, char* out) {
#pragma GCC unroll 8
  for (int i = 2 * Pairs - 2; i >= 0; i -= 2) {
    const std::uint32_t rest = Quotient<100>(value);
    std::memcpy(out + i, &kDigitPairs[2 * (value - 100 * rest)], 2);
    value = rest;
  }
}

// The eight digits of value < 10^8 as ASCII bytes, the first in the lowest byte: the four
// halves of each step are taken in parallel, one lane each in a 64-bit word (a lane's product
// never reaches the next). x * 10486 >> 20 is x / 100 for x < 10^4 (the excess, x * 2.3e-7,
// never lifts a fraction of at most 0.99 past 1) and x * 103 >> 10 is x / 10 for x < 100
// (excess below 0.06, fraction at most 0.9).
std::uint64_t EightDigits(std::uint32_t value) {
  const std::uint32_t high = Quotient<10000>(value);
  std::uint64_t x = high | (std::uint64_t{value - high * 10000} << 32);  // two 4-digit lanes
  const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007F;
  x = hundreds | ((x - hundreds * 100) << 16);  // four 2-digit lanes
  const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000F;
  x = tens | ((x - tens * 10) << 8);  // eight digits
  return x | 0x3030303030303030;
}
static_assert(std::endian::native == std::endian::little,
              "EightDigits writes the first digit first");

// Writes a text left to right into a buffer. Runs of digits and zeros are copied in blocks of
// kBlock characters of which only the run's own length counts: a fixed-size copy is much
// cheaper than one of varying length. A buffer of kNumberTextCapacity has room for the
// overhang, as no number's text is longer than 24 characters; FormatInteger writes one
// character or pair at a time.
class TextWriter {
 public:
  static constexpr int kBlock = 16;  // longer than any run: at most 15 digits or zeros

  explicit TextWriter(char* buffer) : begin_(buffer), end_(buffer) {}

  void Put(char c) { *end_++ = c; }
  // `run` must have kBlock readable characters.
  void PutRun(const char* run, int length) {
    std::memcpy(end_, run, kBlock);
    end_ += length;
  }
  void PutZeros(int count) {
    std::memset(end_, '0', kBlock);
    end_ += count;
  }
  void PutUnsigned(std::uint32_t value) {
    if (value < 10) {
      Put(static_cast<char>('0' + value));
    } else if (value < 100) {
      WriteDigitPairs<1>(value, end_);
      end_ += 2;
    } else {
      char reversed[10];
      int count = 0;
      do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
      } while (value != 0);
      while (count > 0)
        Put(reversed[--count]);
    }
  }
  std::string_view Text() const { return {begin_, static_cast<std::size_t>(end_ - begin_)}; }

 private:
  char* begin_;
  char* end_;
};
static_assert(kNumberTextCapacity >= 24 + TextWriter::kBlock);
static_assert(sizeof(DecimalForm{}.digit_buffer) >= 15 + TextWriter::kBlock);

// The 18 digits of n cut to at most 15, half up at the 16th digit. Adding one to the 15-digit
// head carries exactly as the digit rule does, a digit that reaches ten becoming a trailing
// "0" that is then dropped; 10^15 is the carry past the first digit. Without a carry the
// trailing zeros go all the same, so in both cases the digits are the head's without its
// trailing zeros. Returns how far the exponent moves (0 or 1). One 64-bit division splits n
// into two 9-digit halves; the rest is done in 32 bits.
int ShortenToFifteenDigits(std::uint64_t n, DecimalForm& form) {
  constexpr std::uint32_t kTenTo9 = 1'000'000'000;
  constexpr std::uint32_t kTenTo6 = 1'000'000;
  auto high = static_cast<std::uint32_t>(n / kTenTo9);  // digits 1 to 9
  const auto low = static_cast<std::uint32_t>(n % kTenTo9);
  std::uint32_t middle = Quotient<1000>(low);  // digits 10 to 15
  // Half up at the 16th digit, without a branch: it is as likely one way as the other.
  middle += low - 1000 * middle >= 500 ? 1 : 0;
  if (middle == kTenTo6) {
    middle = 0;
    if (++high == kTenTo9) {
      form.digit_buffer[0] = '1';
      form.digit_count = 1;
      return 1;
    }
  }
  char* digits = form.digit_buffer.data();
  const std::uint32_t first = Quotient<100'000'000>(high);
  digits[0] = static_cast<char>('0' + first);
  const std::uint64_t second_to_ninth = EightDigits(high - 100'000'000 * first);
  std::memcpy(digits + 1, &second_to_ninth, 8);
  // "00" and six digits: the six, and two bytes of room beyond the fifteenth.
  const std::uint64_t tenth_to_fifteenth = EightDigits(middle) >> 16;
  std::memcpy(digits + 9, &tenth_to_fifteenth, 8);
  int count = 15;
  while (digits[count - 1] == '0')
    --count;
  form.digit_count = static_cast<std::uint8_t>(count);
  return 0;
}

// RoundToInteger and then ToInt64Exact. For a positive normal y in [1, 2^63), which every
// canonical value gives (ToDecimalForm's bounds), they are done on the fields: the 63 − e
// bits of the significand below the unit bit are rounded off, nearest, ties to even, exactly
// as RoundToInteger does. Its inexact flag is not raised: under every setting used with the
// conversions it is masked, and nothing reads it after them. Any other y takes the unit's
// own steps, with their faults.
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;  // one half, as a top-aligned fraction

// The rounding of significand × 2^(e − 63), for e in 0..62, to an integer.
std::uint64_t RoundedFields(int e, std::uint64_t significand) {
  const int drop = 63 - e;  // 1..63
  const std::uint64_t kept = significand >> drop;
  const std::uint64_t fraction = significand << (64 - drop);
  // Without a branch: whether a number rounds up is a toss of a coin.
  const bool up = (fraction > kHalf) | ((fraction == kHalf) & ((kept & 1) != 0));
  return kept + (up ? 1 : 0);
}

std::uint64_t RoundToUnsigned(Extended y) {
  const int e = y.ExponentField() - Extended::kExponentBias;
  if (y.IsNegative() || e < 0 || e > 62 || (y.Significand() >> 63) == 0) {
    return static_cast<std::uint64_t>(ToInt64Exact(FloatUnit::Current().RoundToInteger(y)));
  }
  return RoundedFields(e, y.Significand());
}

// N ÷ 10 rounded to extended, then to an integer, for 10^18 <= N < 2^62; done in integers.
// With N = 10q + r the exact quotient is q + r/10 and q < 2^59, so the extended quotient keeps
// at least 5 bits below the unit and moves by at most 2^-6. That cannot carry r/10 across or
// onto one half unless r = 5, where q + 1/2 is exact and the tie goes to the even one. Only
// inexact can be flagged on the way, silently as above.
std::uint64_t TenthRoundedToInteger(std::uint64_t n) {
  const std::uint64_t q = n / 10;
  const std::uint64_t r = n % 10;
  return q + (((r > 5) | ((r == 5) & ((q & 1) != 0))) ? 1 : 0);
}

}  // namespace

Extended ScaleByPowerOfTen(Extended x, std::int32_t k) {
  if (k == 0) return x;
  if (k >= kScaleLimit) return kPositiveInfinity;
  if (k <= -kScaleLimit) return Extended{};
  const auto a = static_cast<std::uint32_t>(k < 0 ? -k : k);
  const Extended& ones = PowersOfTen1[a % 32];
  const std::size_t thirty_twos = (a / 32) % 16;
  const std::size_t five_twelves = a / 512;

  FloatUnit& unit = FloatUnit::Current();
  if (k > 0) {
    x = unit.Multiply(x, ones);
    if (thirty_twos != 0) x = unit.Multiply(x, PowersOfTen32[thirty_twos]);
    if (five_twelves != 0) x = unit.Multiply(x, PowersOfTen512[five_twelves]);
  } else {
    x = unit.Divide(x, ones);
    if (thirty_twos != 0) x = unit.Divide(x, PowersOfTen32[thirty_twos]);
    if (five_twelves != 0) x = unit.Divide(x, PowersOfTen512[five_twelves]);
  }
  return x;
}

namespace {

// RoundToUnsigned(ScaleByPowerOfTen(x, k)) for a positive x. Where k lies in 1..31, as for
// the numbers from about 10^-13 to 10^16, the scale is one multiplication by 10^k, taken here
// on the fields as Multiply takes it: the 128-bit product of the significands, in [2^126,
// 2^128), rounded to 64 bits, nearest, ties to even. With both factors normal and the product
// far inside the range, only inexact can be flagged, and it is left out as RoundToUnsigned's
// is.
std::uint64_t ScaledInteger(Extended x, std::int32_t k) {
  if (k < 1 || k > 31 || (x.Significand() >> 63) == 0) {
    return RoundToUnsigned(ScaleByPowerOfTen(x, k));
  }
  const Extended& power = PowersOfTen1[k];
  const Natural128 product = MultiplyFull(x.Significand(), power.Significand());
  const bool top = (product.high >> 63) != 0;
  int e = x.ExponentField() + power.ExponentField() - 2 * Extended::kExponentBias + (top ? 1 : 0);
  std::uint64_t significand = top ? product.high : (product.high << 1) | (product.low >> 63);
  const std::uint64_t rest = top ? product.low : product.low << 1;
  const bool up = (rest > kHalf) | ((rest == kHalf) & ((significand & 1) != 0));
  significand += up ? 1 : 0;
  if (significand == 0) {  // all ones rounded up: the next power of two
    significand = kHalf;
    ++e;
  }
  if (e < 0 || e > 62) {
    return RoundToUnsigned(Extended::FromFields(
        false, static_cast<std::uint16_t>(e + Extended::kExponentBias), significand));
  }
  return RoundedFields(e, significand);
}

}  // namespace

Extended ParseFloatText(std::string_view text) {
  const char mark = DecimalMark();
  FloatUnit& unit = FloatUnit::Current();
  const std::uint16_t caller_control = unit.Control();
  unit.ClearFlags();
  unit.SetControl(kParseFpuControl);

  const std::optional<Extended> value = NumberReader(text, mark).Read(unit);
  // Underflow is not looked at: "1E-4999" is 0.
  const bool beyond_range = unit.Flags().Any(FaultFlags::kOverflow | FaultFlags::kInvalid);

  unit.ClearFlags();
  unit.SetControl(caller_control);
  if (!value || beyond_range) throw EConvertError(FormatStr(StringId::SInvalidFloat, {text}));
  return *value;
}

DecimalForm ToDecimalForm(Extended x) {
  DecimalForm form;
  if (x.ExponentField() == 0) return form;
  if (x.IsNaN()) {
    form.exponent = DecimalForm::kNaNExponent;
    return form;
  }
  form.negative = x.IsNegative();
  if (x.IsInfinity()) {
    form.exponent = DecimalForm::kInfinityExponent;
    return form;
  }

  // E = floor(e * log10(2)) + 1 with log10(2) ~ 19728 / 2^16, so that 10^(E-1) <~ |x| < 10^E
  // and |x| * 10^(18-E) has 18 digits, give or take one that the loop corrects. The shift
  // floors for negative e too.
  const int e = x.ExponentField() - Extended::kExponentBias;
  int exponent = ((e * 19728) >> 16) + 1;
  // With that estimate 10^16.9 < |x| * 10^(18-E) < 10^18.38 < 2^62 for every e, so N fits an
  // integer.
  constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;
  constexpr std::uint64_t kTenTo18 = 10 * kTenTo17;
  const Extended magnitude = Abs(x);
  std::uint64_t n;
  for (;;) {
    n = ScaledInteger(magnitude, 18 - exponent);
    if (n >= kTenTo17) break;
    --exponent;
  }
  // 19 digits about one time in three: taken without a branch.
  const bool nineteen_digits = n >= kTenTo18;
  n = nineteen_digits ? TenthRoundedToInteger(n) : n;
  exponent += nineteen_digits ? 1 : 0;

  exponent += ShortenToFifteenDigits(n, form);
  form.exponent = static_cast<std::int16_t>(exponent);
  return form;
}

std::string_view FormatFloatGeneral(Extended value, NumberTextBuffer& buffer) {
  const char mark = DecimalMark();
  const DecimalForm form = ToDecimalForm(value);
  const int exponent = form.exponent;
  if (exponent == DecimalForm::kNaNExponent) return "NAN";
  if (exponent == DecimalForm::kInfinityExponent) return form.negative ? "-INF" : "INF";
  TextWriter text(buffer.data());
  if (form.negative) text.Put('-');

  const char* digits = form.digit_buffer.data();
  const int count = form.digit_count;
  if (exponent >= 1 && exponent <= 15) {
    text.PutRun(digits, std::min(exponent, count));
    if (exponent > count) text.PutZeros(exponent - count);
    if (count > exponent) {
      text.Put(mark);
      text.PutRun(digits + exponent, count - exponent);
    }
  } else if (exponent <= 0 && exponent >= -3) {
    text.Put('0');
    if (count > 0) {
      text.Put(mark);
      text.PutZeros(-exponent);
      text.PutRun(digits, count);
    }
  } else {
    text.Put(digits[0]);
    if (count > 1) {
      text.Put(mark);
      text.PutRun(digits + 1, count - 1);
    }
    text.Put('E');
    if (exponent - 1 < 0) text.Put('-');
    text.PutUnsigned(static_cast<std::uint32_t>(exponent - 1 < 0 ? 1 - exponent : exponent - 1));
  }
  return text.Text();
}

std::string FormatFloatGeneral(Extended value) {
  NumberTextBuffer buffer;
  return std::string(FormatFloatGeneral(value, buffer));
}

std::string_view FormatInteger(std::int32_t value, NumberTextBuffer& buffer) {
  TextWriter text(buffer.data());
  if (value < 0) text.Put('-');
  // Unsigned negation covers -2147483648.
  const auto magnitude = static_cast<std::uint32_t>(value);
  text.PutUnsigned(value < 0 ? 0u - magnitude : magnitude);
  return text.Text();
}

std::string FormatInteger(std::int32_t value) {
  NumberTextBuffer buffer;
  return std::string(FormatInteger(value, buffer));
}

}  // namespace race
