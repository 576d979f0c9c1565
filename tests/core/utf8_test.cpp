#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace race {
namespace {

// Each ill-formed stretch as long as its maximal subpart; the repair of race-table and the
// title rule are tested on whole texts where they are used.
TEST(Utf8Test, TheCharacterOrTheIllFormedStretchAtAPlace) {
  const struct {
    std::string text;
    char32_t code;
    std::size_t length;
    bool valid;
  } cases[] = {
      {"a", U'a', 1, true},
      {"\xD0\xBA", U'к', 2, true},
      {"\xE2\x82\xAC", U'€', 3, true},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},
      {"\xED\x9F\xBF", U'\uD7FF', 3, true},  // the last before the surrogates
      {"\xE2\x82"
       "1",
       0, 2, false},                      // cut short
      {"\xED\xA0\x80", 0, 1, false},      // a surrogate
      {"\xC0\xAF", 0, 1, false},          // overlong
      {"\xE0\x9F\xBF", 0, 1, false},      // overlong, three bytes
      {"\xF4\x90\x80\x80", 0, 1, false},  // above U+10FFFF
      {"\x80", 0, 1, false},
      {"\xFF", 0, 1, false},
      {"\xF0\x9F\x98", 0, 3, false},  // cut short at the end
  };
  for (const auto& c : cases) {
    const Utf8Sequence sequence = Utf8SequenceAt(c.text, 0);
    EXPECT_EQ(sequence.valid, c.valid) << testing::PrintToString(c.text);
    EXPECT_EQ(sequence.length, c.length) << testing::PrintToString(c.text);
    EXPECT_EQ(sequence.code, c.code) << testing::PrintToString(c.text);
  }
}

TEST(Utf8Test, OnlyCharacterAndBackAgain) {
  EXPECT_EQ(OnlyCharacter("\xD0\xBA"), U'к');
  EXPECT_EQ(OnlyCharacter("\xF0\x9F\x98\x80"), U'\U0001F600');
  EXPECT_EQ(OnlyCharacter("ab"), std::nullopt);
  EXPECT_EQ(OnlyCharacter(""), std::nullopt);
  EXPECT_EQ(OnlyCharacter("\xD0"), std::nullopt);
  std::string encoded;
  for (const char32_t c : {U'a', U'к', U'€', U'\U0001F600'})
    AppendUtf8(encoded, c);
  EXPECT_EQ(encoded, "a\xD0\xBA\xE2\x82\xAC\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace race
