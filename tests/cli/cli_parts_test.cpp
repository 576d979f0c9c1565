// Parts of race-table that a run as a process cannot reach on this machine: the UTF-8
// repair's sequences one by one, and its cuts; a byte-order mark that comes in two reads.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <unistd.h>

#include <vector>

#include "cli/line_reader.h"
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

// A long text is repaired piece by piece: every cut gives what the whole gives, and none
// lies more than three bytes before where it was asked for.
TEST(Utf8RepairTest, CutsKeepTheRepair) {
  const std::string texts[] = {
      "a\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
      "\xD0\xB2\xE2\x82\xAC\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
      "\x80\x80\x80\x80\x80\x80",
      "\xF0\x9F\x98\x80\x80\x80\xE2\x82",
  };
  for (const std::string& text : texts) {
    for (std::size_t at = 0; at <= text.size(); ++at) {
      const std::size_t cut = RepairCut(text, at);
      EXPECT_LE(cut, at);
      EXPECT_LE(at - cut, 3u);
      EXPECT_EQ(RepairedUtf8(text.substr(0, cut)) + RepairedUtf8(text.substr(cut)),
                RepairedUtf8(text))
          << testing::PrintToString(text) << " cut at " << cut;
    }
  }
}

// The mark's bytes in two reads: the first line still loses it, and a mark on a later line
// stays.
TEST(LineReaderTest, AByteOrderMarkInTwoReads) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "\xEF", 1), 1);
  bool rest_written = false;
  LineReader reader(ends[0], [&] {
    if (rest_written) return;
    rest_written = true;
    const std::string rest =
        "\xBB\xBF"
        "1\n\xEF\xBB\xBF"
        "2";
    ASSERT_EQ(write(ends[1], rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    close(ends[1]);
  });
  std::vector<std::string> lines;
  while (const std::optional<std::string_view> line = reader.ReadLine())
    lines.emplace_back(*line);
  close(ends[0]);
  EXPECT_TRUE(rest_written);
  EXPECT_EQ(lines, (std::vector<std::string>{"1",
                                             "\xEF\xBB\xBF"
                                             "2"}));
}

}  // namespace
}  // namespace race
