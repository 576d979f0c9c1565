// race-table with many diameters, as a script feeds it: the three formats against a table of
// inputs, lines longer than the reader's buffer, and rows that appear as each line of a
// terminal or a slow pipe arrives.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>  // openpty
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/cli/race_table_process.h"

namespace race {
namespace {

using Rows = std::vector<std::array<std::string, 3>>;

const Rows kOne = {
    {"21", "2.8422538049298", "3.8422538049298"},   {"22", "3.0014087480217", "4.0014087480217"},
    {"23", "3.16056369111359", "4.16056369111359"}, {"24", "3.31971863420549", "4.31971863420549"},
    {"25", "3.47887357729738", "4.47887357729738"}, {"26", "3.63802852038928", "4.63802852038928"},
    {"27", "3.79718346348117", "4.79718346348117"},
};
const Rows kZero = {{"21", "0", "0"}, {"22", "0", "0"}, {"23", "0", "0"}, {"24", "0", "0"},
                    {"25", "0", "0"}, {"26", "0", "0"}, {"27", "0", "0"}};
// 4E307: the rows before the overflow at N = 26.
const Rows kOverflowAt26 = {
    {"21", "1.13690152197192E308", "1.53690152197192E308"},
    {"22", "1.20056349920868E308", "1.60056349920868E308"},
    {"23", "1.26422547644544E308", "1.66422547644544E308"},
    {"24", "1.3278874536822E308", "1.7278874536822E308"},
    {"25", "1.39154943091895E308", "1.79154943091895E308"},
};

Rows WithMark(Rows rows, char mark) {
  for (auto& row : rows) {
    for (std::string& cell : row) {
      for (char& c : cell)
        if (c == '.') c = mark;
    }
  }
  return rows;
}

const std::string kTsvHeader = "D\tN\tвнутр.\tвнешн.\n";
const std::string kCsvHeader = "D,N,внутр.,внешн.\r\n";

std::string Tsv(const std::string& text, const Rows& rows) {
  std::string out;
  for (const auto& row : rows)
    out += text + "\t" + row[0] + "\t" + row[1] + "\t" + row[2] + "\n";
  return out;
}

// Fields with a mark that CSV reserves are written out by the cases themselves.
std::string Csv(const std::string& text, const Rows& rows) {
  std::string out;
  for (const auto& row : rows)
    out += text + "," + row[0] + "," + row[1] + "," + row[2] + "\r\n";
  return out;
}

// The rows with the mark `mark`, which CSV quotes, each quote doubled.
std::string QuotedCsv(const std::string& quoted_text, const Rows& rows, char mark) {
  const std::string shown = mark == '"' ? "\"\"" : std::string(1, mark);
  std::string out;
  for (const auto& row : rows) {
    out += quoted_text + "," + row[0];
    for (const std::string& radius : {row[1], row[2]}) {
      const std::size_t at = radius.find('.');
      out += ",\"" + radius.substr(0, at) + shown + radius.substr(at + 1) + "\"";
    }
    out += "\r\n";
  }
  return out;
}

std::string JsonRows(const Rows& rows) {
  std::string out = "[";
  for (const auto& row : rows) {
    if (out.size() > 1) out += ",";
    out += "{\"N\":" + row[0] + ",\"inner\":\"" + row[1] + "\",\"outer\":\"" + row[2] + "\"}";
  }
  return out + "]";
}

std::string Json(const std::string& quoted_text, const Rows& rows, const std::string& error) {
  return "{\"D\":" + quoted_text + ",\"rows\":" + JsonRows(rows) + ",\"error\":" + error + "}\n";
}

std::string NotANumber(const std::string& shown) {
  return "race-table: '" + shown + "': '" + shown + "' is not a valid floating point value.\n";
}

// The same for a text of more than 64 characters, named by the first 64 of them.
std::string NotANumberNamed(const std::string& name, const std::string& shown) {
  return "race-table: '" + name + "\u2026': '" + shown + "' is not a valid floating point value.\n";
}

std::string Repeated(const std::string& text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i)
    repeated += text;
  return repeated;
}

TEST(RaceTableFormatsTest, EachFormatAgainstATableOfInputs) {
  const std::string replacement = "\xEF\xBF\xBD";
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {"tsv: an error in the middle of a list",
       {"1", "x", "0"},
       "",
       1,
       kTsvHeader + Tsv("1", kOne) + Tsv("0", kZero),
       NotANumber("x")},
      {"tsv: CR LF, an empty line, and a last line without its end",
       {},
       "1\r\n\n0",
       1,
       kTsvHeader + Tsv("1", kOne) + Tsv("0", kZero),
       NotANumber("")},
      {"tsv: only LF and CR LF end a line; a lone CR is part of it",
       {"--format", "tsv"},
       "0\r0\n1\r",
       1,
       kTsvHeader,
       NotANumber("0\r0") + NotANumber("1\r")},
      {"tsv: blanks are kept as typed", {}, " 1 \n", 0, kTsvHeader + Tsv(" 1 ", kOne), ""},
      {"tsv: \"-\" among the TEXTs reads standard input there",
       {"0", "-", "0", "-"},
       "1\n",
       0,
       kTsvHeader + Tsv("0", kZero) + Tsv("1", kOne) + Tsv("0", kZero),
       ""},
      {"tsv: empty input", {}, "", 0, kTsvHeader, ""},
      {"tsv: a byte-order mark at the very start of standard input is skipped",
       {},
       "\xEF\xBB\xBF"
       "1\n0\n",
       0,
       kTsvHeader + Tsv("1", kOne) + Tsv("0", kZero),
       ""},
      {"csv: a byte-order mark anywhere else is the line's, or the TEXT's, own",
       {"--format", "csv",
        "\xEF\xBB\xBF"
        "1",
        "-"},
       "1\n\xEF\xBB\xBF"
       "0\n",
       1,
       kCsvHeader + Csv("1", kOne),
       NotANumber("\xEF\xBB\xBF"
                  "1") +
           NotANumber("\xEF\xBB\xBF"
                      "0")},
      {"json: a byte-order mark alone is an empty input",
       {"--format", "json"},
       "\xEF\xBB\xBF",
       0,
       "",
       ""},
      {"tsv: a text of 64 characters is named whole, one of 65 by its first 64 and an ellipsis",
       {"--", Repeated("\xD0\xB6", 64), Repeated("\xD0\xB6", 65), Repeated("\xFF", 65)},
       "",
       1,
       kTsvHeader,
       NotANumber(Repeated("\xD0\xB6", 64)) +
           NotANumberNamed(Repeated("\xD0\xB6", 64), Repeated("\xD0\xB6", 65)) +
           NotANumberNamed(Repeated(replacement, 64), Repeated(replacement, 65))},
      {"tsv: a partial overflow keeps the rows before it",
       {"4E307", "1E309", "1"},
       "",
       1,
       kTsvHeader + Tsv("4E307", kOverflowAt26) + Tsv("1", kOne),
       "race-table: '4E307': Floating point overflow.\n"
       "race-table: '1E309': Floating point overflow.\n"},
      {"tsv: the locale's mark is not the given one",
       {"--decimal-mark", ";", "1;0", "1.0"},
       "",
       1,
       kTsvHeader + Tsv("1;0", WithMark(kOne, ';')),
       NotANumber("1.0")},
      {"csv: one TEXT has the D column too",
       {"--format", "csv", "0"},
       "",
       0,
       kCsvHeader + Csv("0", kZero),
       ""},
      {"csv: an error in the middle, from standard input",
       {"--format", "csv"},
       "0\r\nx\n1",
       1,
       kCsvHeader + Csv("0", kZero) + Csv("1", kOne),
       NotANumber("x")},
      {"csv: texts with the \",\" mark are quoted",
       {"--format=csv", "--decimal-mark=,", "--", "1,0", "-0"},
       "",
       0,
       kCsvHeader +
           "\"1,0\",21,\"2,8422538049298\",\"3,8422538049298\"\r\n"
           "\"1,0\",22,\"3,0014087480217\",\"4,0014087480217\"\r\n"
           "\"1,0\",23,\"3,16056369111359\",\"4,16056369111359\"\r\n"
           "\"1,0\",24,\"3,31971863420549\",\"4,31971863420549\"\r\n"
           "\"1,0\",25,\"3,47887357729738\",\"4,47887357729738\"\r\n"
           "\"1,0\",26,\"3,63802852038928\",\"4,63802852038928\"\r\n"
           "\"1,0\",27,\"3,79718346348117\",\"4,79718346348117\"\r\n" +
           Csv("-0", kZero),
       ""},
      {"csv: the quote as the mark is doubled",
       {"--format", "csv", "--decimal-mark", "\"", " 1\"0"},
       "",
       0,
       kCsvHeader + "\" 1\"\"0\",21,\"2\"\"8422538049298\",\"3\"\"8422538049298\"\r\n" +
           QuotedCsv("\" 1\"\"0\"", std::vector(kOne.begin() + 1, kOne.end()), '"'),
       ""},
      {"csv: a partial overflow",
       {"--format", "csv", "4E307"},
       "",
       1,
       kCsvHeader + Csv("4E307", kOverflowAt26),
       "race-table: '4E307': Floating point overflow.\n"},
      {"json: computed, overflowing and not a number",
       {"--format", "json", "1", "4E307", "x"},
       "",
       1,
       Json("\"1\"", kOne, "null") +
           Json("\"4E307\"", kOverflowAt26, "\"Floating point overflow.\"") +
           Json("\"x\"", {}, "\"'x' is not a valid floating point value.\""),
       "race-table: '4E307': Floating point overflow.\n" + NotANumber("x")},
      {"json: one TEXT, with the \",\" mark",
       {"--format", "json", "--decimal-mark", ",", "1,0"},
       "",
       0,
       Json("\"1,0\"", WithMark(kOne, ','), "null"),
       ""},
      {"json: bytes that are not UTF-8 become U+FFFD, in D, the message and standard error",
       {"--format", "json"},
       "\xFF"
       "1\n\xE2\x82\n\xED\xA0\x80\n",
       1,
       Json("\"" + replacement + "1\"", {},
            "\"'" + replacement + "1' is not a valid floating point value.\"") +
           Json("\"" + replacement + "\"", {},
                "\"'" + replacement + "' is not a valid floating point value.\"") +
           Json("\"" + replacement + replacement + replacement + "\"", {},
                "\"'" + replacement + replacement + replacement +
                    "' is not a valid floating point value.\""),
       NotANumber(replacement + "1") + NotANumber(replacement) +
           NotANumber(replacement + replacement + replacement)},
      {"json: quotes, backslashes and control characters are escaped",
       {"--format", "json"},
       std::string("\"\\\t\x01\x1F\r2\n", 8) + std::string(1, '\0') + "\n",
       1,
       Json("\"\\\"\\\\\\t\\u0001\\u001f\\r2\"", {},
            "\"'\\\"\\\\\\t\\u0001\\u001f\\r2' is not a valid floating point value.\"") +
           Json("\"\\u0000\"", {}, "\"'\\u0000' is not a valid floating point value.\""),
       NotANumber("\"\\\t\x01\x1F\r2") + NotANumber(std::string(1, '\0'))},
      {"json: the quote and the backslash as marks",
       {"--format", "json", "--decimal-mark", "\\", "0\\"},
       "",
       0,
       Json("\"0\\\\\"", kZero, "null"),
       ""},
      {"json: empty input writes nothing", {"--format", "json"}, "", 0, "", ""},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunRaceTable(c.arguments, WithInput(c.input));
    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(outcome.out, c.out) << c.name;
    EXPECT_EQ(outcome.err, c.err) << c.name;
  }
}

// The reader's buffer holds 64 KiB: a line longer than that is still one diameter, whole,
// and a CR LF split between two reads is still a line end.
TEST(RaceTableFormatsTest, LinesBeyondTheBuffer) {
  const std::string long_number = std::string(70000, ' ') + "1";
  const std::string long_garbage(100000, 'x');
  const Outcome tsv = RunRaceTable({}, WithInput(long_number + "\n" + long_garbage + "\n0"));
  EXPECT_EQ(tsv.status, 1);
  EXPECT_EQ(tsv.out, kTsvHeader + Tsv(long_number, kOne) + Tsv("0", kZero));
  EXPECT_EQ(tsv.err, NotANumberNamed(std::string(64, 'x'), long_garbage));
  // One TEXT's bare message, as it always was.
  EXPECT_EQ(RunRaceTable({long_garbage}).err,
            "'" + long_garbage + "' is not a valid floating point value.\n");

  const Outcome json = RunRaceTable({"--format", "json"}, WithInput(long_garbage));
  EXPECT_EQ(json.out, Json("\"" + long_garbage + "\"", {},
                           "\"'" + long_garbage + "' is not a valid floating point value.\""));

  std::string many;
  std::string expected = kCsvHeader;
  for (int i = 0; i < 30000; ++i) {  // 90 000 bytes: some CR LF falls across the first read
    many += "0\r\n";
    expected += Csv("0", kZero);
  }
  const Outcome csv = RunRaceTable({"--format", "csv"}, WithInput(many));
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.err, "");
  EXPECT_TRUE(csv.out == expected) << "the output differs";
}

// What the pipe gives until `wanted` bytes have come or it ends; a long silence is taken as a
// hang, not measured.
std::string ReadAtLeast(int fd, std::size_t wanted) {
  std::string text;
  char buffer[4096];
  while (text.size() < wanted) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 20'000) != 1) break;  // a hang, not a time limit
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

// Standard input that stays open between lines: a terminal (a real pseudo-terminal) as a
// person types, or a pipe from a program that writes a line now and then (tail -f). Each
// line's rows come before the next line arrives, although the output is a pipe, which is
// otherwise written in large blocks.
TEST(RaceTableFormatsTest, RowsAppearAsEachLineArrives) {
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "a terminal" : "a pipe");
    int typing;     // this end is written by the test
    int read_from;  // and this one read by race-table
    if (terminal) {
      ASSERT_EQ(openpty(&typing, &read_from, nullptr, nullptr, nullptr), 0);
    } else {
      int ends[2];
      ASSERT_EQ(pipe(ends), 0);
      read_from = ends[0];
      typing = ends[1];
    }
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, read_from, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (const int fd : {typing, read_from, output[0], output[1]})
      posix_spawn_file_actions_addclose(&actions, fd);
    // Many threads for a pipe; a terminal's lines are answered one by one all the same.
    ArgumentVector argv({"--format", "json", "--jobs", "8"});
    char* env[] = {nullptr};
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, argv.Data()[0], &actions, nullptr, argv.Data(), env), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(read_from);
    close(output[1]);

    const std::string one = Json("\"1\"", kOne, "null");
    const std::string zero = Json("\"0\"", kZero, "null");
    ASSERT_EQ(write(typing, "1\n", 2), 2);
    EXPECT_EQ(ReadAtLeast(output[0], one.size()), one);
    // More lines at once than a block holds, which starts the threads for a pipe.
    std::string burst;
    std::string burst_rows;
    for (int i = 0; i < 1100; ++i) {
      burst += "1\n";
      burst_rows += one;
    }
    ASSERT_EQ(write(typing, burst.data(), burst.size()), static_cast<ssize_t>(burst.size()));
    EXPECT_TRUE(ReadAtLeast(output[0], burst_rows.size()) == burst_rows);
    ASSERT_EQ(write(typing, "0\n", 2), 2);
    EXPECT_EQ(ReadAtLeast(output[0], zero.size()), zero);
    if (terminal) {
      termios settings;
      ASSERT_EQ(tcgetattr(typing, &settings), 0);
      const char end_of_input = static_cast<char>(settings.c_cc[VEOF]);
      ASSERT_EQ(write(typing, &end_of_input, 1), 1);
    } else {
      close(typing);
    }
    EXPECT_EQ(ReadAtLeast(output[0], 1), "");
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(output[0]);
    if (terminal) close(typing);
  }
}

// race-table with standard error on a terminal (a real pseudo-terminal, in raw mode so that
// its bytes arrive as written), standard input from a file: its exit status and both outputs.
Outcome RunWithTerminalErrors(const std::vector<std::string>& arguments, const std::string& input) {
  Outcome outcome;
  int terminal;
  int errors;
  if (openpty(&terminal, &errors, nullptr, nullptr, nullptr) != 0) return outcome;
  termios raw;
  tcgetattr(errors, &raw);
  cfmakeraw(&raw);
  tcsetattr(errors, TCSANOW, &raw);
  std::FILE* file = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), file);
  std::fflush(file);
  lseek(fileno(file), 0, SEEK_SET);
  int output[2];
  if (pipe(output) != 0) return outcome;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(file), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
  for (const int fd : {terminal, errors, output[0], output[1], fileno(file)})
    posix_spawn_file_actions_addclose(&actions, fd);
  ArgumentVector argv(arguments);
  char* env[] = {nullptr};
  pid_t pid;
  const int spawned = posix_spawn(&pid, argv.Data()[0], &actions, nullptr, argv.Data(), env);
  posix_spawn_file_actions_destroy(&actions);
  std::fclose(file);
  close(output[1]);
  close(errors);
  if (spawned != 0) return outcome;
  outcome.out = ReadAtLeast(output[0], std::string::npos);
  close(output[0]);
  // Once race-table has ended, the terminal's side ends its reads with EIO.
  outcome.err = ReadAtLeast(terminal, std::string::npos);
  close(terminal);
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

// On a terminal no byte of a text moves the cursor or recolours the screen; the table's
// cells and JSON's text keep every byte, as do the messages into a pipe.
TEST(RaceTableFormatsTest, ControlCharactersAreEscapedOnATerminalOnly) {
  const std::string input = "a\x1b[31mred\nx\ry\n\\\x7f\t\n";
  const std::string shown[] = {"a\\x1b[31mred", "x\\ry", "\\\\\\x7f\\t"};
  for (const char* format : {"tsv", "json"}) {
    SCOPED_TRACE(format);
    const Outcome on_terminal = RunWithTerminalErrors({"--format", format}, input);
    EXPECT_EQ(on_terminal.status, 1);
    EXPECT_EQ(on_terminal.err, NotANumber(shown[0]) + NotANumber(shown[1]) + NotANumber(shown[2]));
    const Outcome into_pipe = RunRaceTable({"--format", format}, WithInput(input));
    EXPECT_EQ(on_terminal.out, into_pipe.out);
    EXPECT_EQ(into_pipe.err,
              NotANumber("a\x1b[31mred") + NotANumber("x\ry") + NotANumber("\\\x7f\t"));
  }
  // The single table's bare message too; every control character has its escape.
  const Outcome bare = RunWithTerminalErrors({"--", "\x01\a\b\t\n\v\f\r\x1f"}, "");
  EXPECT_EQ(bare.status, 1);
  EXPECT_EQ(bare.err, "'\\x01\\a\\b\\t\\n\\v\\f\\r\\x1f' is not a valid floating point value.\n");
}

}  // namespace
}  // namespace race
