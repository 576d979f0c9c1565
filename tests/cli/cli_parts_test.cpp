// A part of race-table that a run as a process cannot reach on this machine: the UTF-8
// repair's sequences one by one.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cli/utf8_repair.h"

namespace race {
namespace {

TEST(Utf8RepairTest, EachIllFormedSequenceBecomesOneReplacement) {
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    std::string bytes;
    std::string repaired;
  } cases[] = {
      {"", ""},
      {"2,5 \xD0\xB2\xE2\x82\xAC\xF0\x9F\x98\x80", "2,5 \xD0\xB2\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"\x80", r},
      {"\xC0\xAF", r + r},               // overlong "/"
      {"\xC1\xBF", r + r},               // overlong, C1 never leads
      {"\xE0\x9F\xBF", r + r + r},       // overlong three bytes: E0 takes A0..BF only
      {"\xED\xA0\x80", r + r + r},       // a surrogate
      {"\xED\x9F\xBF", "\xED\x9F\xBF"},  // the last before the surrogates
      {"\xF0\x8F\xBF\xBF", r + r + r + r},
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},  // U+10FFFF
      {"\xF4\x90\x80\x80", r + r + r + r},       // above it
      {"\xF5\x80", r + r},
      {"\xFF", r},
      {"\xE2\x82", r},  // cut short at the end: one replacement for the whole start
      {"\xF0\x9F\x98"
       "1",
       r + "1"},
      // The Unicode standard's own example of maximal subparts.
      {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       "a" + r + r + r + "b" + r + "c" + r + r + "d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RepairedUtf8(c.bytes), c.repaired) << testing::PrintToString(c.bytes);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.bytes == c.repaired) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace race
