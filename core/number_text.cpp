#include "core/number_text.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "core/decimal_mark.h"
#include "core/errors.h"
#include "core/float_unit.h"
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

// A text of fixed capacity, longer than any number's text.
template <std::size_t Capacity>
class FixedText {
 public:
  void Put(char c) { data_[size_++] = c; }
  void Put(std::string_view text) {
    std::memcpy(data_.data() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void PutZeros(int count) {
    for (; count > 0; --count)
      Put('0');
  }
  void PutUnsigned(std::uint32_t value) {
    char reversed[10];
    int count = 0;
    do {
      reversed[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0)
      Put(reversed[--count]);
  }
  std::string ToString() const { return std::string(data_.data(), size_); }

 private:
  std::array<char, Capacity> data_;
  std::size_t size_ = 0;
};

// "00" to "99": two digits per division keep the dependency chains short.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes value < 10^9 as exactly 9 digits, leading zeros included.
void WriteNineDigits(std::uint32_t value, char* out) {
  for (int i = 7; i >= 1; i -= 2) {
    const char* pair = &kDigitPairs[2 * (value % 100)];
    out[i] = pair[0];
    out[i + 1] = pair[1];
    value /= 100;
  }
  out[0] = static_cast<char>('0' + value);
}

// Writes n < 10^18 as exactly 18 digits, in two independent halves.
void WriteEighteenDigits(std::uint64_t n, std::array<char, 18>& digits) {
  constexpr std::uint64_t kTenTo9 = 1'000'000'000;
  WriteNineDigits(static_cast<std::uint32_t>(n / kTenTo9), digits.data());
  WriteNineDigits(static_cast<std::uint32_t>(n % kTenTo9), digits.data() + 9);
}

// Cuts 18 digits to at most 15: half up at the 16th digit, carries dropping the digits that
// reach ten; otherwise the trailing zeros go. Returns how far the exponent moves (0 or 1).
int ShortenToFifteenDigits(DecimalForm& form) {
  std::array<char, 18>& digits = form.digit_buffer;
  if (digits[15] < '5') {
    int count = 15;
    while (digits[static_cast<std::size_t>(count - 1)] == '0')
      --count;
    form.digit_count = static_cast<std::uint8_t>(count);
    return 0;
  }
  int last = 14;
  while (last >= 0 && digits[static_cast<std::size_t>(last)] == '9')
    --last;
  if (last < 0) {  // 999999999999999|5.. -> 1 at the next power of ten
    digits[0] = '1';
    form.digit_count = 1;
    return 1;
  }
  ++digits[static_cast<std::size_t>(last)];
  form.digit_count = static_cast<std::uint8_t>(last + 1);
  return 0;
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

Extended ParseFloatText(std::string_view text) {
  const char mark = DecimalMark();
  FloatUnit& unit = FloatUnit::Current();
  const std::uint16_t caller_control = unit.control();
  unit.ClearFlags();
  unit.SetControl(kParseFpuControl);

  const std::optional<Extended> value = NumberReader(text, mark).Read(unit);
  // Underflow is not looked at: "1E-4999" is 0.
  const bool beyond_range = unit.flags().Any(FaultFlags::kOverflow | FaultFlags::kInvalid);

  unit.ClearFlags();
  unit.SetControl(caller_control);
  if (!value || beyond_range) throw EConvertError(FormatStr(StringId::SInvalidFloat, {text}));
  return *value;
}

DecimalForm ToDecimalForm(Extended x) {
  DecimalForm form;
  if (x.exponent_field() == 0) return form;
  if (x.IsNaN()) {
    form.exponent = DecimalForm::kNaNExponent;
    return form;
  }
  form.negative = x.negative();
  if (x.IsInfinity()) {
    form.exponent = DecimalForm::kInfinityExponent;
    return form;
  }

  // E = floor(e * log10(2)) + 1 with log10(2) ~ 19728 / 2^16, so that 10^(E-1) <~ |x| < 10^E
  // and |x| * 10^(18-E) has 18 digits, give or take one that the loop corrects. The shift
  // floors for negative e too.
  const int e = x.exponent_field() - Extended::kExponentBias;
  int exponent = ((e * 19728) >> 16) + 1;
  // With that estimate |x| * 10^(18-E) < 10^18.38 < 2^63 for every e, so N fits an integer.
  constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;
  constexpr std::uint64_t kTenTo18 = 10 * kTenTo17;
  FloatUnit& unit = FloatUnit::Current();
  const Extended magnitude = Abs(x);
  std::uint64_t n;
  for (;;) {
    const Extended y = ScaleByPowerOfTen(magnitude, 18 - exponent);
    n = static_cast<std::uint64_t>(ToInt64Exact(unit.RoundToInteger(y)));
    if (n >= kTenTo18) {
      const Extended tenth =
          unit.Divide(FromInteger(static_cast<std::int64_t>(n)), PowersOfTen1[1]);
      n = static_cast<std::uint64_t>(ToInt64Exact(unit.RoundToInteger(tenth)));
      ++exponent;
      break;
    }
    if (n >= kTenTo17) break;
    --exponent;
  }

  WriteEighteenDigits(n, form.digit_buffer);
  exponent += ShortenToFifteenDigits(form);
  form.exponent = static_cast<std::int16_t>(exponent);
  return form;
}

std::string FormatFloatGeneral(Extended value) {
  const char mark = DecimalMark();
  const DecimalForm form = ToDecimalForm(value);
  const int exponent = form.exponent;
  FixedText<64> text;
  if (exponent == DecimalForm::kNaNExponent) return "NAN";
  if (form.negative) text.Put('-');
  if (exponent == DecimalForm::kInfinityExponent) {
    text.Put("INF");
    return text.ToString();
  }

  const std::string_view digits = form.digits();
  const auto count = static_cast<int>(digits.size());
  if (exponent >= 1 && exponent <= 15) {
    text.Put(digits.substr(0, static_cast<std::size_t>(std::min(exponent, count))));
    text.PutZeros(exponent - count);
    if (count > exponent) {
      text.Put(mark);
      text.Put(digits.substr(static_cast<std::size_t>(exponent)));
    }
  } else if (exponent <= 0 && exponent >= -3) {
    text.Put('0');
    if (count > 0) {
      text.Put(mark);
      text.PutZeros(-exponent);
      text.Put(digits);
    }
  } else {
    text.Put(digits[0]);
    if (count > 1) {
      text.Put(mark);
      text.Put(digits.substr(1));
    }
    text.Put('E');
    if (exponent - 1 < 0) text.Put('-');
    text.PutUnsigned(static_cast<std::uint32_t>(exponent - 1 < 0 ? 1 - exponent : exponent - 1));
  }
  return text.ToString();
}

std::string FormatInteger(std::int32_t value) {
  FixedText<16> text;
  if (value < 0) text.Put('-');
  // Unsigned negation covers -2147483648.
  const auto magnitude = static_cast<std::uint32_t>(value);
  text.PutUnsigned(value < 0 ? 0u - magnitude : magnitude);
  return text.ToString();
}

}  // namespace race
