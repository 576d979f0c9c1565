#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>

#include "core/errors.h"
#include "core/float_unit.h"
#include "core/powers_of_ten.h"
#include "tests/core/decimal_mark_scope.h"
#include "tests/support/x87_bits.h"

namespace race {
namespace {

Extended Widen(double value) {
  FaultFlags flags;
  return FromDouble(value, flags);
}

std::string Fields(Extended x) {
  char text[48];
  std::snprintf(text, sizeof text, "%s0x%04X 0x%016llX", x.IsNegative() ? "-" : "+",
                x.ExponentField(), static_cast<unsigned long long>(x.Significand()));
  return text;
}

::testing::AssertionResult SameExtended(Extended actual, Extended expected) {
  if (SameBits(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << Fields(actual) << ", want " << Fields(expected);
}

// ---- ParseFloatText -------------------------------------------------------------------------

struct ParseCase {
  const char* text;
  char mark;
  std::optional<double> value;  // nothing: not a number
};

constexpr std::optional<double> kNotANumber;

TEST(ParseFloatTextTest, GrammarAndValues) {
  const ParseCase cases[] = {
      {"1", '.', 1},
      {"  2.5  ", '.', 2.5},
      {"2,5", '.', kNotANumber},
      {"2,5", ',', 2.5},
      {"2.5", ',', kNotANumber},
      {".5", '.', 0.5},
      {"5.", '.', 5},
      {".", '.', 0},
      {"-.", '.', -0.0},
      {"-0", '.', -0.0},
      {"+7", '.', 7},
      {"", '.', kNotANumber},
      {"   ", '.', kNotANumber},
      {"+", '.', kNotANumber},
      {"-", '.', kNotANumber},
      {"1e5", '.', 1e5},
      {"1E+5", '.', 1e5},
      {"1E0000005", '.', 1e5},
      {"1e", '.', 1},
      {"1E-", '.', 1},
      {"2.5e1", '.', 25},
      {"e5", '.', kNotANumber},
      {".e5", '.', 0},
      {"1 000", '.', kNotANumber},
      {"1.5.5", '.', kNotANumber},
      {"1e5.5", '.', kNotANumber},
      {"- 1", '.', kNotANumber},
      {"1 e5", '.', kNotANumber},
      {"+-1", '.', kNotANumber},
      {"\t1", '.', kNotANumber},
      {"1\xC2\xA0", '.', kNotANumber},  // a no-break space is no blank
      {"0x10", '.', kNotANumber},
      {"INF", '.', kNotANumber},
      {"NAN", '.', kNotANumber},
      {"1\xD0\x95"
       "5",
       '.', kNotANumber},  // Cyrillic capital Ie, not the Latin E
      {"1E4933", '.', kNotANumber},
      {"1E5000", '.', kNotANumber},
      {"1E-5000", '.', kNotANumber},
      {"1E-4999", '.', 0},
      {"1E4999", '.', kNotANumber},
      {"-1E4933", '.', kNotANumber},
      {"0E4999", '.', 0},
      {"1E-5000", ',', kNotANumber},
      {"00012.50000", '.', 12.5},
  };
  for (const ParseCase& c : cases) {
    DecimalMarkScope mark(c.mark);
    if (!c.value) {
      EXPECT_THROW(ParseFloatText(c.text), EConvertError) << '"' << c.text << '"';
      continue;
    }
    try {
      EXPECT_TRUE(SameExtended(ParseFloatText(c.text), Widen(*c.value))) << '"' << c.text << '"';
    } catch (const Exception& e) {
      ADD_FAILURE() << '"' << c.text << "\": " << e.Message();
    }
  }
}

// Beyond the double range but inside the extended one; the value is the scaled 1.
TEST(ParseFloatTextTest, ExtendedRangeValues) {
  for (const int k : {500, 4932, -4940}) {
    const std::string text = "1E" + std::to_string(k);
    EXPECT_TRUE(SameExtended(ParseFloatText(text), ScaleByPowerOfTen(Widen(1), k))) << text;
  }
  EXPECT_EQ(ParseFloatText("1E4932").ExponentField(), 0x7FFE);
}

TEST(ParseFloatTextTest, MessageQuotesTheTextAsPassed) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "'' is not a valid floating point value"},
      {" 1x ", "' 1x ' is not a valid floating point value"},
      {"%s", "'%s' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    try {
      ParseFloatText(c.text);
      ADD_FAILURE() << "no error for \"" << c.text << '"';
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// The caller's setting comes back with clear flags, after a number and after an error alike.
TEST(ParseFloatTextTest, RestoresTheCallersFloatingPointSetting) {
  FloatUnit& unit = FloatUnit::Current();
  for (const char* text : {"1E4000", "1E4933", "1E-4999", "x"}) {
    unit.SetControl(0x1320);
    unit.Divide(Widen(1), Widen(3));  // leaves a sticky inexact flag
    try {
      ParseFloatText(text);
    } catch (const EConvertError&) {
    }
    EXPECT_EQ(unit.Control(), 0x1320) << text;
    EXPECT_EQ(unit.Flags(), FaultFlags{}) << text;
  }
  unit.Reset();
}

TEST(ParseFloatTextTest, ReadsTheDecimalMarkAnewEachCall) {
  {
    DecimalMarkScope comma(',');
    EXPECT_TRUE(SameExtended(ParseFloatText("0,25"), Widen(0.25)));
  }
  EXPECT_TRUE(SameExtended(ParseFloatText("0.25"), Widen(0.25)));
  EXPECT_THROW(ParseFloatText("0,25"), EConvertError);
}

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
// On x86-64 long double is the 80-bit format with 64-bit precision and ties to even, so the
// hardware can follow the same steps on its own: a = a * 10 + d for every digit, then the
// scale's factors in their order.
long double HardwareScale(long double x, int k) {
  const int a = std::abs(k);
  const long double factors[] = {ToNative(PowersOfTen1[a % 32]),
                                 (a / 32) % 16 ? ToNative(PowersOfTen32[(a / 32) % 16]) : 1.0L,
                                 a / 512 ? ToNative(PowersOfTen512[a / 512]) : 1.0L};
  for (const long double f : factors)
    x = k > 0 ? x * f : x / f;
  return x;
}

// Long digit runs cross the point where the exact integer gathering hands over to rounded
// extended steps; every text must still read as the digit-by-digit hardware sum.
TEST(ParseFloatTextTest, AgreesWithHardwareDigitByDigit) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 20000; ++i) {
    const int digit_count = 1 + static_cast<int>(random() % 30);
    const int mark_at = static_cast<int>(random() % static_cast<unsigned>(digit_count + 1));
    const int exponent = static_cast<int>(random() % 700) - 350;
    std::string text;
    long double a = 0;
    for (int d = 0; d < digit_count; ++d) {
      if (d == mark_at) text += '.';
      const int digit = static_cast<int>(random() % 10);
      text += static_cast<char>('0' + digit);
      a = a * 10;
      a = a + digit;
    }
    text += "E" + std::to_string(exponent);
    const int k = exponent - (digit_count - std::min(mark_at, digit_count));
    const Extended expected = FromNative(HardwareScale(a, k));
    const Extended actual = ParseFloatText(text);
    ASSERT_TRUE(SameExtended(actual, expected)) << text;
  }
}

// The factors of k = -300 are 10^12 then 10^288; of k = 4999 they are 10^7, 10^384, 10^4608.
TEST(ScaleByPowerOfTenTest, AppliesTheFactorsInOrderRoundingEach) {
  const struct {
    int k;
    std::vector<long double> factors;
  } cases[] = {
      {-300, {1e12L, 1e288L}},          {4999, {1e7L, 1e384L, 1e4608L}},   {-37, {1e5L, 1e32L}},
      {5119, {1e31L, 1e480L, 1e4608L}}, {-5119, {1e31L, 1e480L, 1e4608L}}, {1024, {1.0L, 1e1024L}},
  };
  std::mt19937_64 random(7);
  for (const auto& c : cases) {
    int orders_differ = 0;
    for (int i = 0; i < 2000; ++i) {
      // Significands all over, magnitudes that keep the result inside the range.
      const auto exponent_field = static_cast<std::uint16_t>(c.k > 0 ? 0x0100 + random() % 0x0100
                                                                     : 0x7E00 + random() % 0x0100);
      const Extended x = Extended::FromFields(false, exponent_field, random() | (1ull << 63));
      long double expected = ToNative(x);
      for (const long double f : c.factors)
        expected = c.k > 0 ? expected * f : expected / f;
      long double reversed = ToNative(x);
      for (auto f = c.factors.rbegin(); f != c.factors.rend(); ++f) {
        reversed = c.k > 0 ? reversed * *f : reversed / *f;
      }
      orders_differ += expected != reversed;
      ASSERT_TRUE(SameExtended(ScaleByPowerOfTen(x, c.k), FromNative(expected)))
          << "k = " << c.k << ", x = " << Fields(x);
    }
    if (c.factors.size() > 1 && c.factors[0] != 1.0L) {
      EXPECT_GT(orders_differ, 0) << "k = " << c.k << ": the cases cannot tell the order";
    }
  }
}
#endif

TEST(ScaleByPowerOfTenTest, SaturatesSilentlyBeyondFiveThousandOneHundredTwenty) {
  const Extended infinity = Extended::FromFields(false, 0x7FFF, 0x8000000000000000u);
  FloatUnit& unit = FloatUnit::Current();
  for (const double x : {0.0, -3.0, 1e-300}) {
    unit.ClearFlags();
    EXPECT_TRUE(SameExtended(ScaleByPowerOfTen(Widen(x), 5120), infinity)) << x;
    EXPECT_TRUE(SameExtended(ScaleByPowerOfTen(Widen(x), -5120), Extended{})) << x;
    EXPECT_TRUE(SameExtended(ScaleByPowerOfTen(Widen(x), 0), Widen(x))) << x;
    EXPECT_EQ(unit.Flags(), FaultFlags{}) << x;
  }
}

// ---- FormatFloatGeneral, ToDecimalForm, FormatInteger ----------------------------------------

TEST(FormatFloatGeneralTest, EdgeCases) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-2.5, "-2.5"},
      {100, "100"},
      {0.1, "0.1"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0x1.3333333333334p-2, "0.3"},  // 0.1 + 0.2
      {0x1.6bcef9018d72bp+1, "2.8422538049298"},
      {0x1.e60a1b944825cp+1, "3.79718346348117"},
      {0x1.e039b3cb2d0a1p+4, "30.014087480217"},
      {0x1.3ffffffffffffp+3, "10"},  // the largest double below 10
      {999999999999999, "999999999999999"},
      {999999999999999.875, "1E15"},
      {1e15, "1E15"},
      {1e16, "1E16"},
      {0x1.b69b4ba630f35p+56, "1.23456789012346E17"},  // 123456789012345680
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {0.00001, "1E-5"},
      {0.000015, "1.5E-5"},
      {-1e-10, "-1E-10"},
      {DBL_MAX, "1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {0x1.b0850b8160826p-37, "1.22929494298248E-11"},  // nearest 1.229294942982475E-11
      {0x1p-877, "9.9241610332961E-265"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {-std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloatGeneral(Widen(c.value)), c.text) << std::hexfloat << c.value;
  }
}

// Every shape of text at its longest and shortest, also through the buffer overload: runs of
// 1 and 15 digits, 14 zeros after a digit, 3 zeros after the mark, exponents of 1 to 4 digits.
TEST(FormatFloatGeneralTest, TextsOfEveryShapeAndLength) {
  const struct {
    Extended value;
    const char* text;
  } cases[] = {
      {Widen(1e14), "100000000000000"},
      {Widen(123456789012345), "123456789012345"},
      {Widen(-12345678901234.5), "-12345678901234.5"},
      {Widen(1.5), "1.5"},
      {Widen(0.000123456789012345), "0.000123456789012345"},
      {Widen(-0.100000000000001), "-0.100000000000001"},
      {Widen(-1.23456789012345e-100), "-1.23456789012345E-100"},
      {Widen(2e15), "2E15"},
      {Widen(3e99), "3E99"},
      {Extended::FromFields(false, 0x7FFE, ~0ull), "1.18973149535723E4932"},
      {Extended::FromFields(true, 1, 1ull << 63), "-3.36210314311209E-4932"},
  };
  NumberTextBuffer buffer;
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFloatGeneral(c.value), c.text) << Fields(c.value);
    EXPECT_EQ(FormatFloatGeneral(c.value, buffer), c.text) << Fields(c.value);
  }
}

TEST(FormatFloatGeneralTest, WritesTheDecimalMarkOfTheMoment) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{-2.5, "-2,5"}, {0.00012345, "0,00012345"}, {0.000015, "1,5E-5"}, {100, "100"}};
  {
    DecimalMarkScope comma(',');
    for (const auto& c : cases)
      EXPECT_EQ(FormatFloatGeneral(Widen(c.value)), c.text);
  }
  EXPECT_EQ(FormatFloatGeneral(Widen(-2.5)), "-2.5");
}

TEST(ToDecimalFormTest, RoundsTwiceAndMarksTheSpecialValues) {
  const Extended extended_subnormal = Extended::FromFields(false, 0, 0x4000000000000000u);
  const Extended largest = Extended::FromFields(false, 0x7FFE, ~0ull);
  const struct {
    const char* name;
    Extended x;
    int exponent;
    bool negative;
    const char* digits;
  } cases[] = {
      {"zero", Extended{}, 0, false, ""},
      {"negative zero", Widen(-0.0), 0, false, ""},
      {"extended subnormal", extended_subnormal, 0, false, ""},
      {"infinity", Widen(-INFINITY), DecimalForm::kInfinityExponent, true, ""},
      {"NaN", Widen(-NAN), DecimalForm::kNaNExponent, false, ""},
      {"1.229294942982475E-11", Widen(0x1.b0850b8160826p-37), -10, false, "122929494298248"},
      {"carry through every digit", Widen(999999999999999.875), 16, false, "1"},
      {"trailing zeros dropped", Widen(-1024), 4, true, "1024"},
      {"largest extended", largest, 4933, false, "118973149535723"},
      {"smallest normal extended", Extended::FromFields(false, 1, 1ull << 63), -4931, false,
       "336210314311209"},
  };
  for (const auto& c : cases) {
    const DecimalForm form = ToDecimalForm(c.x);
    EXPECT_EQ(form.exponent, c.exponent) << c.name;
    EXPECT_EQ(form.negative, c.negative) << c.name;
    EXPECT_EQ(form.Digits(), c.digits) << c.name;
  }
}

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
// ToDecimalForm on the hardware, step by step: the scale, the rounding to an integer and the
// division by ten each rounded by the x87 itself, then the 18 digits cut by the digit rule one
// character at a time. The software does the last steps in integers.
DecimalForm HardwareDecimalForm(Extended x) {
  const int e = x.ExponentField() - Extended::kExponentBias;
  int exponent = static_cast<int>(std::floor(e * 19728.0 / 65536)) + 1;
  const long double magnitude = std::fabs(ToNative(x));
  long double n = 0;
  for (;;) {
    n = std::rint(HardwareScale(magnitude, 18 - exponent));
    if (n >= 1e18L) {
      const volatile long double tenth = n / 10;  // rounded to extended before rint
      n = std::rint(tenth);
      ++exponent;
      break;
    }
    if (n >= 1e17L) break;
    --exponent;
  }
  char eighteen[24];
  std::snprintf(eighteen, sizeof eighteen, "%018llu", static_cast<unsigned long long>(n));
  std::string digits(eighteen, 15);
  if (eighteen[15] >= '5') {
    std::size_t last = 14;
    for (; digits[last] == '9'; --last) {
      digits.erase(last);  // the digit reaches ten and is dropped
      if (last == 0) break;
    }
    if (digits.empty()) {
      digits = "1";
      ++exponent;
    } else {
      ++digits[last];
    }
  } else {
    while (digits.back() == '0')
      digits.pop_back();
  }
  DecimalForm form;
  form.exponent = static_cast<std::int16_t>(exponent);
  form.negative = x.IsNegative();
  std::memcpy(form.digit_buffer.data(), digits.data(), digits.size());
  form.digit_count = static_cast<std::uint8_t>(digits.size());
  return form;
}

std::string FormText(const DecimalForm& form) {
  return std::string(form.negative ? "-0." : "0.") + std::string(form.Digits()) + "E" +
         std::to_string(form.exponent);
}

// Doubles of every kind and extended values over the whole range, weighted toward the edges of
// the steps: values next to powers of ten (the exponent estimate and the loop), 15 nines and
// a half (the carry through every digit) and exact ties of the division by ten.
TEST(ToDecimalFormTest, AgreesWithTheHardwareStepByStep) {
  std::mt19937_64 random(20261216);
  const auto check = [](Extended x) {
    const DecimalForm actual = ToDecimalForm(x);
    const DecimalForm expected = HardwareDecimalForm(x);
    return actual.exponent == expected.exponent && actual.negative == expected.negative &&
                   actual.Digits() == expected.Digits()
               ? ::testing::AssertionSuccess()
               : ::testing::AssertionFailure()
                     << Fields(x) << " (" << static_cast<double>(ToNative(x)) << "): got "
                     << FormText(actual) << ", want " << FormText(expected);
  };
  // Zeros and infinities have no digits to compare; the table above has them.
  const auto check_double = [&](double d) {
    return d != 0 && std::isfinite(d) ? check(Widen(d)) : ::testing::AssertionSuccess();
  };
  for (int i = 0; i < 200000; ++i) {
    double d = 0;
    const std::uint64_t bits = random();
    std::memcpy(&d, &bits, sizeof d);
    ASSERT_TRUE(check_double(d));
    const auto field = static_cast<std::uint16_t>(1 + random() % 0x7FFE);
    ASSERT_TRUE(check(Extended::FromFields((bits & 1) != 0, field, random() | (1ull << 63))));
  }
  // strtod, as stod refuses the subnormals.
  const auto decimal = [](const std::string& text) { return std::strtod(text.c_str(), nullptr); };
  for (int k = -323; k <= 308; ++k) {
    const std::string exponent = "e" + std::to_string(k);
    double below = decimal("1" + exponent);
    double above = below;
    for (int step = 0; step < 4; ++step) {
      ASSERT_TRUE(check_double(below));
      ASSERT_TRUE(check_double(above));
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, INFINITY);
    }
    ASSERT_TRUE(check_double(decimal("9.999999999999995" + exponent)));
    ASSERT_TRUE(check_double(decimal("1.000000000000005" + exponent)));
  }
  // Integers of 19 digits ending in 5, held exactly by extended, scale by 10^0 to themselves:
  // the division by ten is an exact tie, broken toward the even quotient, 10^17 + j.
  for (std::int64_t j = 0; j < 64; ++j)
    ASSERT_TRUE(check(FromInteger(1'000'000'000'000'000'005 + 10 * j)));
}
#endif

TEST(FormatIntegerTest, WholeRange) {
  const struct {
    std::int32_t value;
    const char* text;
  } cases[] = {{21, "21"},
               {0, "0"},
               {-5, "-5"},
               {2147483647, "2147483647"},
               {INT32_MIN, "-2147483648"},
               {1000000, "1000000"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatInteger(c.value), c.text);
}

}  // namespace
}  // namespace race
