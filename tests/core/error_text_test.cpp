/*
 * Checks that WithFullStop appends "." only when the last byte is above "." (0x2E), leaving empty
 * text as it is.
 */
#include "core/error_text.h"

#include <gtest/gtest.h>

namespace race {
namespace {

// Endings at or below 0x2E stay unchanged: "!" 0x21, "," 0x2C, "-" 0x2D, ")" 0x29, "'" 0x27, blank
// 0x20 and "." itself.
TEST(WithFullStopTest, AppendsAfterBytesAboveFullStopOnly) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"JPEG error #42", "JPEG error #42."},
      {"ends in a colon:", "ends in a colon:."},
      {"ends in slash/", "ends in slash/."},  // 0x2F, the first byte above "."
      {"внешн", "внешн."},                    // UTF-8 continuation bytes are above 0x2E
      {"done.", "done."},
      {"stop!", "stop!"},
      {"comma,", "comma,"},
      {"(paren)", "(paren)"},
      {"dash-", "dash-"},
      {"'1x' quoted'", "'1x' quoted'"},
      {"blank ", "blank "},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithFullStop(c.message), c.shown) << c.message;
}

}  // namespace
}  // namespace race
