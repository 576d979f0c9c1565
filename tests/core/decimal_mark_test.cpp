#include "core/decimal_mark.h"
#include "core/decimal_mark_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/core/decimal_mark_scope.h"

namespace race {
namespace {

struct LocaleCase {
  const char* name;
  std::optional<std::string> answer;
  char expected_mark;
};

class LoadDecimalMarkTest : public ::testing::TestWithParam<LocaleCase> {
 protected:
  ~LoadDecimalMarkTest() override { LoadDecimalMark(GivenLocaleQuery(".")); }
};

// Whatever an edition takes for the locale's answer, a mark that could be misread falls back.
TEST_P(LoadDecimalMarkTest, TakesAnUnmistakableCharacterOrFallsBackToFullStop) {
  LoadDecimalMark(GivenLocaleQuery(";"));  // a mark that no case expects
  LoadDecimalMark(GivenLocaleQuery(GetParam().answer));
  EXPECT_EQ(DecimalMark(), GetParam().expected_mark);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LoadDecimalMarkTest,
    ::testing::Values(LocaleCase{"comma", ",", ','}, LocaleCase{"full_stop", ".", '.'},
                      LocaleCase{"empty", "", '.'}, LocaleCase{"two_characters", ",,", '.'},
                      LocaleCase{"two_byte_utf8", "\xD9\xAB", '.'},  // U+066B
                      LocaleCase{"latin1_middle_dot", "\xB7", '.'},
                      LocaleCase{"apostrophe", "'", '\''}, LocaleCase{"digit", "5", '.'},
                      LocaleCase{"sign", "-", '.'}, LocaleCase{"exponent", "e", '.'},
                      LocaleCase{"blank", " ", '.'}, LocaleCase{"control", "\t", '.'},
                      LocaleCase{"query_failed", std::nullopt, '.'}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// The system query follows the environment anew on each call; C is the one locale every
// machine has, and its separator is ".".
TEST(SystemLocaleQueryTest, ReadsTheEnvironmentEachCall) {
  const char* saved = std::getenv("LC_ALL");
  const std::string saved_value = saved ? saved : "";
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(SystemLocaleQuery().DecimalSeparator(), std::optional<std::string>("."));
  setenv("LC_ALL", "xx_NO_SUCH_LOCALE", 1);
  EXPECT_EQ(SystemLocaleQuery().DecimalSeparator(), std::nullopt);
  if (saved) {
    setenv("LC_ALL", saved_value.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

// Every one-byte mark, and the longer ones: only what no number text holds can be the mark.
TEST(CheckDecimalMarkTest, AcceptsPrintableAsciiThatNoNumberHolds) {
  for (int code = 0; code < 256; ++code) {
    const std::string mark(1, static_cast<char>(code));
    const bool digit = code >= '0' && code <= '9';
    const bool in_numbers = digit || code == '+' || code == '-' || code == 'e' || code == 'E';
    const bool printable = code > ' ' && code < 0x7F;
    EXPECT_EQ(!CheckDecimalMark(mark), printable && !in_numbers) << "code " << code;
  }
  const struct {
    const char* mark;
    MarkFault fault;
  } refused[] = {
      {"", MarkFault::kEmpty},  {",,", MarkFault::kLonger},  {"\xD9\xAB", MarkFault::kNotAscii},
      {" ", MarkFault::kBlank}, {"\t", MarkFault::kControl}, {"5", MarkFault::kDigit},
      {"-", MarkFault::kSign},  {"E", MarkFault::kExponent},
  };
  for (const auto& c : refused)
    EXPECT_EQ(CheckDecimalMark(c.mark), c.fault) << c.mark;
}

}  // namespace
}  // namespace race
