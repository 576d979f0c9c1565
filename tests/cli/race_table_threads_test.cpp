// race-table on many threads against one: for every kind of line, in every format, the same
// bytes on standard output and standard error, in the same order, and the same exit status.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/cli/race_table_process.h"

namespace race {
namespace {

// The kinds of line that take different roads: numbers, an overflow before and during the
// rows, not a number, blanks, the other mark, bytes that are not UTF-8, control characters,
// CSV's and JSON's reserved characters, a text longer than a block's room (computed alone),
// valid and not.
const std::vector<std::string> kKinds = {
    "1",
    "2.5",
    "  7 ",
    "-0",
    "1e-5",
    "4E307",
    "1E309",
    "x",
    "",
    "2,5",
    "\xFF"
    "1",
    "\xE2\x82",
    "a\x1b[31mred",
    "\"1\",\\",
    "\xEF\xBB\xBF"
    "3",
    std::string(70000, ' ') + "1",
    std::string(100000, 'y'),
};

// Some 12,000 lines, ending in LF and CR LF by turns, after a byte-order mark: many blocks,
// each ending in the middle of a kind's run.
std::string ManyLines() {
  std::string lines = "\xEF\xBB\xBF";
  unsigned state = 12345;
  for (int i = 0; i < 12000; ++i) {
    state = state * 1103515245 + 12345;
    std::size_t kind = (state >> 16) % kKinds.size();
    if (kKinds[kind].size() > 1000 && i % 4000 != 2000) kind = 0;  // the long ones seldom
    lines += kKinds[kind];
    lines += i % 2 == 0 ? "\n" : "\r\n";
  }
  return lines + "0";  // a last line without its end
}

std::string Shown(const std::vector<std::string>& arguments) {
  std::string shown;
  for (const auto& a : arguments)
    shown += " " + a;
  return shown;
}

TEST(RaceTableThreadsTest, EveryThreadCountWritesWhatOneWrites) {
  const std::string input = ManyLines();
  for (const char* format : {"tsv", "csv", "json"}) {
    // Each mark once, and each way of reading the two outputs once.
    for (const auto& [mark, together] : {std::pair{".", false}, std::pair{",", true}}) {
      RunOptions options = WithInput(input);
      options.errors_into_output = together;
      const std::vector<std::string> common = {"--format", format, "--decimal-mark", mark};
      std::vector<std::string> alone = common;
      alone.insert(alone.end(), {"--jobs", "1"});
      const Outcome one = RunRaceTable(alone, options);
      ASSERT_EQ(one.status, 1) << Shown(alone);
      for (const char* jobs : {"2", "8"}) {
        std::vector<std::string> arguments = common;
        arguments.insert(arguments.end(), {"--jobs", jobs});
        SCOPED_TRACE(Shown(arguments) + (together ? " 2>&1" : ""));
        const Outcome many = RunRaceTable(arguments, options);
        EXPECT_EQ(many.status, one.status);
        EXPECT_EQ(many.out.size(), one.out.size());
        EXPECT_TRUE(many.out == one.out) << "standard output differs";
        EXPECT_TRUE(many.err == one.err) << "standard error differs";
      }
    }
  }
}

// TEXTs on the command line, with standard input's lines in their midst.
TEST(RaceTableThreadsTest, ManyTextsAndStandardInput) {
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i)
    texts.push_back(i == 1500 ? "-" : kKinds[static_cast<std::size_t>(i) % 15]);
  for (const char* format : {"tsv", "json"}) {
    std::vector<std::string> alone = {"--format", format, "--jobs", "1", "--"};
    std::vector<std::string> many = {"--format", format, "--jobs", "8", "--"};
    alone.insert(alone.end(), texts.begin(), texts.end());
    many.insert(many.end(), texts.begin(), texts.end());
    const Outcome one = RunRaceTable(alone, WithInput("11\nzz\n"));
    const Outcome eight = RunRaceTable(many, WithInput("11\nzz\n"));
    EXPECT_EQ(eight.status, one.status) << format;
    EXPECT_TRUE(eight.out == one.out) << format;
    EXPECT_TRUE(eight.err == one.err) << format;
    EXPECT_NE(one.err.find("\nrace-table: 'zz': "), std::string::npos) << format;
  }
}

}  // namespace
}  // namespace race
