// race-table as a person runs it with one diameter, as it always has: the printed table, the
// error text and the exit status; its command line, its help, and output that cannot be
// written.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>  // newlocale: whether the machine has generated a locale
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>  // SYS_poll, SYS_ppoll
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/cli/race_table_process.h"

namespace race {
namespace {

const std::string kHeader = "N\tвнутр.\tвнешн.\n";
const std::string kEmptyRows =
    std::string("\t\t\n") + "\t\t\n" + "\t\t\n" + "\t\t\n" + "\t\t\n" + "\t\t\n" + "\t\t\n";
const std::string kTableForOne = kHeader +
                                 "21\t2.8422538049298\t3.8422538049298\n"
                                 "22\t3.0014087480217\t4.0014087480217\n"
                                 "23\t3.16056369111359\t4.16056369111359\n"
                                 "24\t3.31971863420549\t4.31971863420549\n"
                                 "25\t3.47887357729738\t4.47887357729738\n"
                                 "26\t3.63802852038928\t4.63802852038928\n"
                                 "27\t3.79718346348117\t4.79718346348117\n";

TEST(RaceTableTest, PrintsTheTableAndTheErrors) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::optional<std::string> out;  // nothing: not looked at
    std::string err;
  } cases[] = {
      {"worked table", {"1"}, 0, kTableForOne, ""},
      {"after --", {"--", "1"}, 0, kTableForOne, ""},
      {"negative after --",
       {"--", "-0"},
       0,
       kHeader + "21\t0\t0\n22\t0\t0\n23\t0\t0\n24\t0\t0\n25\t0\t0\n26\t0\t0\n27\t0\t0\n",
       ""},
      {"not a number",
       {" 1x "},
       1,
       kHeader + kEmptyRows,
       "' 1x ' is not a valid floating point value.\n"},
      {"empty text", {""}, 1, kHeader + kEmptyRows, "'' is not a valid floating point value.\n"},
      {"full stop is the locale's",
       {"2,5"},
       1,
       kHeader + kEmptyRows,
       "'2,5' is not a valid floating point value.\n"},
      {"overflow before the loop",
       {"1E309"},
       1,
       kHeader + kEmptyRows,
       "Floating point overflow.\n"},
      {"overflow at N = 27",
       {"3.747392920340352E307"},
       1,
       std::nullopt,
       "Floating point overflow.\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunRaceTable(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.name;
    if (c.out) {
      EXPECT_EQ(outcome.out, *c.out) << c.name;
    }
    EXPECT_EQ(outcome.err, c.err) << c.name;
  }
}

TEST(RaceTableTest, RowsBeforeAnOverflowArePrinted) {
  const Outcome outcome = RunRaceTable({"4E307"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.out.find("25\t1.39154943091895E308\t1.79154943091895E308\n\t\t\n\t\t\n"),
            std::string::npos)
      << outcome.out;
  EXPECT_EQ(outcome.err, "Floating point overflow.\n");
}

TEST(RaceTableTest, DecimalMarkFromTheOptionOrTheLocale) {
  const Outcome comma = RunRaceTable({"--decimal-mark", ",", "0,25"});
  EXPECT_EQ(comma.status, 0);
  EXPECT_NE(comma.out.find("\n21\t0,71056345123245\t0,96056345123245\n"), std::string::npos)
      << comma.out;
  // A locale that does not exist gives no separator, so ".".
  const Outcome fallback = RunRaceTable({"1"}, InLocale("xx_NO_SUCH_LOCALE"));
  EXPECT_EQ(fallback.status, 0);
  EXPECT_EQ(fallback.out, kTableForOne);
}

// The locales as the machine has them (tools/install-deps.sh generates them), not a stand-in.
TEST(RaceTableTest, DecimalMarkOfRealLocales) {
  const struct {
    const char* locale;
    const char* diameter;
    const char* first_row;
  } cases[] = {
      {"ru_RU.UTF-8", "2,5", "21\t7,1056345123245\t9,6056345123245\n"},
      {"de_DE.UTF-8", "2,5", "21\t7,1056345123245\t9,6056345123245\n"},
      {"C.UTF-8", "2.5", "21\t7.1056345123245\t9.6056345123245\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const locale_t generated = newlocale(LC_NUMERIC_MASK, c.locale, locale_t{});
    ASSERT_NE(generated, locale_t{}) << "not generated: run tools/install-deps.sh";
    freelocale(generated);
    const Outcome outcome = RunRaceTable({c.diameter}, InLocale(c.locale));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find(kHeader + c.first_row), std::string::npos) << outcome.out;
  }
  const Outcome full_stop = RunRaceTable({"2.5"}, InLocale("ru_RU.UTF-8"));
  EXPECT_EQ(full_stop.status, 1);
  EXPECT_EQ(full_stop.err, "'2.5' is not a valid floating point value.\n");
}

const std::string kUsage =
    "Usage: race-table [--format tsv|csv|json] [--decimal-mark C] [--jobs N]\n"
    "                  [--] [TEXT...]\n"
    "Try 'race-table --help' for more.\n";

std::string Shown(const std::vector<std::string>& arguments) {
  std::string shown;
  for (const auto& a : arguments)
    shown += " [" + a + "]";
  return shown;
}

TEST(RaceTableTest, WrongCommandLinesSayWhy) {
  const struct {
    std::vector<std::string> arguments;
    std::string reason;
  } cases[] = {
      {{"-1"}, "unknown option '-1' (a TEXT that begins with \"-\" follows \"--\")"},
      {{"--frobnicate", "1"}, "unknown option '--frobnicate'"},
      {{"1", "--help=yes"}, "unknown option '--help=yes'"},
      {{"--decimal-mark"}, "--decimal-mark needs a value after it"},
      {{"--format"}, "--format needs a value after it"},
      {{"--format", "xml", "1"}, "--format: 'xml' is not a format; give tsv, csv or json"},
      {{"--format=TSV", "1"}, "--format: 'TSV' is not a format; give tsv, csv or json"},
      {{"--format", "csv", "--format", "csv", "1"}, "--format given twice"},
      {{"--decimal-mark", ",", "--decimal-mark=,", "1"}, "--decimal-mark given twice"},
      {{"--jobs", "0"}, "--jobs: '0' is not a number of threads; give 1 to 1024"},
      {{"--jobs=1025"}, "--jobs: '1025' is not a number of threads; give 1 to 1024"},
      {{"--jobs", "99999999999"},
       "--jobs: '99999999999' is not a number of threads; give 1 to 1024"},
      {{"--jobs", "-2"}, "--jobs: '-2' is not a number of threads; give 1 to 1024"},
      {{"--jobs", ""}, "--jobs: '' is not a number of threads; give 1 to 1024"},
      {{"--jobs"}, "--jobs needs a value after it"},
      {{"--jobs", "x", "--jobs", "2"}, "--jobs: 'x' is not a number of threads; give 1 to 1024"},
      {{"--jobs", "2", "--jobs", "2"}, "--jobs given twice"},
      // The first fault is the one named.
      {{"--bogus", "--format", "xml"}, "unknown option '--bogus'"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunRaceTable(c.arguments);
    EXPECT_EQ(outcome.status, 2) << Shown(c.arguments);
    EXPECT_EQ(outcome.out, "") << Shown(c.arguments);
    EXPECT_EQ(outcome.err, "race-table: " + c.reason + "\n" + kUsage) << Shown(c.arguments);
  }
}

// Only a mark that no number text holds otherwise: the faults "--decimal-mark 5 25" and
// "--decimal-mark e 7e1" made printed numbers read as other numbers.
TEST(RaceTableTest, DecimalMarkRule) {
  const struct {
    std::string mark;
    std::string reason;
  } refused[] = {
      {"5", "'5' cannot be the decimal mark: it is a digit"},
      {"0", "'0' cannot be the decimal mark: it is a digit"},
      {"+", "'+' cannot be the decimal mark: it is a sign"},
      {"-", "'-' cannot be the decimal mark: it is a sign"},
      {"e", "'e' cannot be the decimal mark: it begins an exponent"},
      {"E", "'E' cannot be the decimal mark: it begins an exponent"},
      {" ", "a blank cannot be the decimal mark: numbers begin and end with blanks"},
      {"\t", "a control character (code 9) cannot be the decimal mark: it must be printable"},
      {"\x7F", "a control character (code 127) cannot be the decimal mark: it must be printable"},
      {"", "the decimal mark is empty; it must be one character"},
      {",,", "',,' is 2 characters; the decimal mark must be one"},
      // One character of two bytes, and a byte that is no UTF-8 at all, shown repaired.
      {"\xD0\xB6", "'\xD0\xB6' is not ASCII; the decimal mark must be one ASCII character"},
      {"\xB7", "'\xEF\xBF\xBD' is not ASCII; the decimal mark must be one ASCII character"},
  };
  for (const auto& c : refused) {
    const Outcome outcome = RunRaceTable({"--decimal-mark", c.mark, "1"});
    EXPECT_EQ(outcome.status, 2) << "[" << c.mark << "]";
    EXPECT_EQ(outcome.out, "") << "[" << c.mark << "]";
    EXPECT_EQ(outcome.err, "race-table: --decimal-mark: " + c.reason + "\n" + kUsage)
        << "[" << c.mark << "]";
  }
  // Every other printable ASCII character is taken, by turns as the option's next argument
  // and joined to it.
  bool joined = false;
  for (char mark = '!'; mark <= '~'; ++mark) {
    if ((mark >= '0' && mark <= '9') || mark == '+' || mark == '-' || mark == 'e' || mark == 'E')
      continue;
    const std::string text = std::string("0") + mark + "25";
    joined = !joined;
    const std::vector<std::string> arguments =
        joined ? std::vector<std::string>{std::string("--decimal-mark=") + mark, text}
               : std::vector<std::string>{"--decimal-mark", {mark}, text};
    const Outcome outcome = RunRaceTable(arguments);
    EXPECT_EQ(outcome.status, 0) << Shown(arguments) << outcome.err;
    EXPECT_NE(outcome.out.find(std::string("\n21\t0") + mark + "71056345123245\t0" + mark +
                               "96056345123245\n"),
              std::string::npos)
        << Shown(arguments);
  }
}

TEST(RaceTableTest, HelpAndVersionAnywhereBeforeTheEndOfOptions) {
  const Outcome help = RunRaceTable({"--help"});
  ASSERT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(help.out.starts_with(
      "Usage: race-table [--format tsv|csv|json] [--decimal-mark C] [--jobs N]\n"
      "                  [--] [TEXT...]\n\n"));
  // The formats, the input, the mark's rule and every exit status.
  for (const char* words : {"--format tsv",
                            "--format csv",
                            "--format json",
                            "RFC 4180",
                            "JSON Lines",
                            "U+FFFD",
                            "standard input",
                            "CR LF",
                            "--decimal-mark C",
                            "not a\n                    digit",
                            "\"+\", \"-\", \"e\", \"E\" or a blank",
                            "--version",
                            "Exit status:\n  0  ",
                            "\n  1  ",
                            "\n  2  ",
                            "\n  3  ",
                            "closed pipe",
                            "--jobs N",
                            "in input order",
                            "byte-order mark",
                            "first 64",
                            "escaped",
                            "\\x1b"}) {
    EXPECT_NE(help.out.find(words), std::string::npos) << words;
  }
  const Outcome version = RunRaceTable({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "race-table " RACE_VERSION "\n");

  const std::vector<std::vector<std::string>> asking_help = {
      {"1", "2", "--help"},
      {"--bogus", "--help"},
      {"--decimal-mark", "5", "--help"},
      {"--format", "xml", "--help", "--version"},
      {"--help", "--", "-1"},
  };
  for (const auto& arguments : asking_help) {
    const Outcome outcome = RunRaceTable(arguments);
    EXPECT_EQ(outcome.status, 0) << Shown(arguments);
    EXPECT_EQ(outcome.out, help.out) << Shown(arguments);
    EXPECT_EQ(outcome.err, "") << Shown(arguments);
  }
  const Outcome version_first = RunRaceTable({"x", "--version", "--help"});
  EXPECT_EQ(version_first.status, 0);
  EXPECT_EQ(version_first.out, version.out);
  // After "--" it is a diameter like any other.
  const Outcome text = RunRaceTable({"--", "--help"});
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.err, "'--help' is not a valid floating point value.\n");
}

// What fails to reach the output is no success: a full disk says why, with status 3, whatever
// was asked for and however much, on one thread or many.
TEST(RaceTableTest, FullDiskIsReported) {
  const std::vector<std::vector<std::string>> cases = {
      {"1"},
      {"--help"},
      {"--version"},
      {"--format", "json", "1", "2"},
      {"--format", "csv", "--jobs", "1", "-"},
      {"--format", "csv", "--jobs", "8", "-"},
      {"--format", "json", "--jobs", "8", "-"},
  };
  std::string many_lines;
  for (int i = 0; i < 20000; ++i)
    many_lines += i % 1000 == 999 ? "x\n" : "1\n";
  for (const auto& arguments : cases) {
    RunOptions options;
    options.output_path = "/dev/full";
    options.input = many_lines;
    const Outcome outcome = RunRaceTable(arguments, options);
    EXPECT_EQ(outcome.status, 3) << Shown(arguments);
    EXPECT_EQ(outcome.err, "race-table: write error: No space left on device\n")
        << Shown(arguments);
  }
}

TEST(RaceTableTest, UnreadableInputFails) {
  for (const char* jobs : {"1", "8"}) {
    SCOPED_TRACE(jobs);
    RunOptions options;
    options.input_path = "/";
    const Outcome outcome = RunRaceTable({"--format", "csv", "--jobs", jobs, "1", "-"}, options);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out,
              "D,N,внутр.,внешн.\r\n"
              "1,21,2.8422538049298,3.8422538049298\r\n"
              "1,22,3.0014087480217,4.0014087480217\r\n"
              "1,23,3.16056369111359,4.16056369111359\r\n"
              "1,24,3.31971863420549,4.31971863420549\r\n"
              "1,25,3.47887357729738,4.47887357729738\r\n"
              "1,26,3.63802852038928,4.63802852038928\r\n"
              "1,27,3.79718346348117,4.79718346348117\r\n");
    EXPECT_EQ(outcome.err, "race-table: read error: Is a directory\n");
  }
}

// Some 30 MB of rows from 100,000 diameters in a file: far beyond a pipe's capacity.
std::FILE* ManyDiametersFile() {
  std::string lines;
  for (int i = 0; i < 100000; ++i)
    lines += "12.7\n";
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return nullptr;
  std::fwrite(lines.data(), 1, lines.size(), file);
  std::fflush(file);
  lseek(fileno(file), 0, SEEK_SET);
  return file;
}

// Starts race-table on these descriptors, with SIGPIPE's default action whatever ours is.
pid_t SpawnRaceTable(const std::vector<std::string>& arguments, int input, int output, int errors,
                     const std::vector<int>& closed) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
  for (const int fd : closed)
    posix_spawn_file_actions_addclose(&actions, fd);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  ArgumentVector argv(arguments);
  char* env[] = {nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, argv.Data()[0], &actions, &attributes, argv.Data(), env) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return pid;
}

std::string ReadToEnd(int fd) {
  std::string text;
  char block[65536];
  ssize_t count;
  while ((count = read(fd, block, sizeof block)) > 0)
    text.append(block, static_cast<std::size_t>(count));
  return text;
}

// The exit status of `pid`, or -1 when a signal ended it (or it could not be waited for).
int ExitStatusOf(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void ExpectQuietEndOnAClosedPipe(const std::vector<std::string>& arguments) {
  int output[2];
  int errors[2];
  ASSERT_EQ(pipe(output), 0);
  ASSERT_EQ(pipe(errors), 0);
  std::FILE* file = ManyDiametersFile();
  ASSERT_NE(file, nullptr);
  const pid_t pid = SpawnRaceTable(arguments, fileno(file), output[1], errors[1],
                                   {output[0], output[1], errors[0], errors[1]});
  ASSERT_GT(pid, 0);
  std::fclose(file);
  close(output[1]);
  close(errors[1]);

  char first[64];
  ASSERT_GT(read(output[0], first, sizeof first), 0);  // head has read its line
  close(output[0]);
  const std::string error_text = ReadToEnd(errors[0]);
  close(errors[0]);
  EXPECT_EQ(ExitStatusOf(pid), 3);
  EXPECT_EQ(error_text, "");
}

// race-table - < bigfile | head -1: once the reader has gone, the program ends at once,
// without a word and not by SIGPIPE, even when it starts with SIGPIPE's default action.
TEST(RaceTableTest, ClosedPipeEndsQuietly) {
  for (const char* jobs : {"1", "8"}) {
    SCOPED_TRACE(jobs);
    ExpectQuietEndOnAClosedPipe({"--jobs", jobs, "-"});
  }
}

// Whether a thread of `pid` is blocked in poll: race-table polls only when its output has no
// room (its input, a file, never waits).
bool WaitsInPoll(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream syscall(task.path() / "syscall");
    long number = -1;
    if (!(syscall >> number)) continue;  // "running"
#ifdef SYS_poll
    if (number == SYS_poll) return true;
#endif
    if (number == SYS_ppoll) return true;
  }
  return false;
}

// Waits until the writer has found no room and waits for some. A long wait is taken as a
// hang, not measured.
void WaitUntilWaitingForRoom(pid_t pid) {
  for (int waited_ms = 0; waited_ms < 60'000; ++waited_ms) {
    if (WaitsInPoll(pid)) return;
    usleep(1000);
  }
  FAIL() << "race-table never waited for room";
}

// A pipe left non-blocking by whoever started race-table (as node's child_process does) and a
// reader slower than the writer: the program waits for room and loses no byte.
TEST(RaceTableTest, NonBlockingOutputWaitsForASlowReader) {
  for (const char* jobs : {"1", "8"}) {
    SCOPED_TRACE(jobs);
    std::FILE* file = ManyDiametersFile();
    ASSERT_NE(file, nullptr);
    int output[2];
    int errors[2];
    ASSERT_EQ(pipe(output), 0);
    ASSERT_EQ(pipe(errors), 0);
    ASSERT_EQ(fcntl(output[1], F_SETFL, fcntl(output[1], F_GETFL) | O_NONBLOCK), 0);
    // One page: the first write leaves no room for the next (many threads may ask for more
    // room, and fill that).
    ASSERT_EQ(fcntl(output[1], F_SETPIPE_SZ, 4096), 4096);
    const pid_t pid = SpawnRaceTable({"--jobs", jobs, "-"}, fileno(file), output[1], errors[1],
                                     {output[0], output[1], errors[0], errors[1]});
    ASSERT_GT(pid, 0);
    close(output[1]);
    close(errors[1]);

    WaitUntilWaitingForRoom(pid);
    // The rest at a pipe's pace (many threads have given it more room already).
    if (fcntl(output[0], F_GETPIPE_SZ) < 65536)
      ASSERT_EQ(fcntl(output[0], F_SETPIPE_SZ, 65536), 65536);
    const std::string written = ReadToEnd(output[0]);
    close(output[0]);
    const std::string error_text = ReadToEnd(errors[0]);
    close(errors[0]);
    EXPECT_EQ(ExitStatusOf(pid), 0) << error_text;
    EXPECT_EQ(error_text, "");
    lseek(fileno(file), 0, SEEK_SET);
    const Outcome expected = RunRaceTable({"--jobs", "1", "-"}, WithInput(ReadToEnd(fileno(file))));
    std::fclose(file);
    EXPECT_EQ(written.size(), expected.out.size());
    EXPECT_TRUE(written == expected.out);
  }
}

}  // namespace
}  // namespace race
