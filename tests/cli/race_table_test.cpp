// race-table as a person runs it: the printed table, the error text and the exit status.

#include <gtest/gtest.h>
#include <locale.h>  // newlocale: whether the machine has generated a locale
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace race {
namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

// Runs race-table with `arguments` and the C locale unless `locale` names another.
Outcome RunRaceTable(const std::vector<std::string>& arguments, const std::string& locale = "C") {
  std::vector<std::string> words = {RACE_TABLE_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  std::string locale_setting = "LC_ALL=" + locale;
  std::vector<char*> env = {locale_setting.data(), nullptr};

  int out_pipe[2];
  int err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
  for (const int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  pid_t pid;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  close(err_pipe[1]);
  Outcome outcome;
  // The outputs are far below a pipe's capacity, so reading one after the other cannot stall.
  outcome.out = ReadAll(out_pipe[0]);
  outcome.err = ReadAll(err_pipe[0]);
  int wait_status = 0;
  if (spawned == 0 && waitpid(pid, &wait_status, 0) == pid && WIFEXITED(wait_status)) {
    outcome.status = WEXITSTATUS(wait_status);
  }
  return outcome;
}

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
  const Outcome fallback = RunRaceTable({"1"}, "xx_NO_SUCH_LOCALE");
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
    const Outcome outcome = RunRaceTable({c.diameter}, c.locale);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find(kHeader + c.first_row), std::string::npos) << outcome.out;
  }
  const Outcome full_stop = RunRaceTable({"2.5"}, "ru_RU.UTF-8");
  EXPECT_EQ(full_stop.status, 1);
  EXPECT_EQ(full_stop.err, "'2.5' is not a valid floating point value.\n");
}

TEST(RaceTableTest, WrongCommandLinesPrintTheUsage) {
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"1", "2"},
      {"-1"},
      {"--decimal-mark"},
      {"--decimal-mark", ",,", "1"},
      {"--decimal-mark", "", "1"},
      {"--frobnicate", "1"},
      {"--", "1", "2"},
  };
  for (const auto& arguments : wrong) {
    const Outcome outcome = RunRaceTable(arguments);
    std::string shown;
    for (const auto& a : arguments)
      shown += " [" + a + "]";
    EXPECT_EQ(outcome.status, 2) << shown;
    EXPECT_EQ(outcome.out, "") << shown;
    EXPECT_EQ(outcome.err, "usage: race-table [--decimal-mark C] [--] TEXT\n") << shown;
  }
}

TEST(RaceTableTest, HelpExplainsTheOptions) {
  const Outcome outcome = RunRaceTable({"--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(outcome.out.starts_with("usage: race-table [--decimal-mark C] [--] TEXT\n"));
  for (const char* word : {"--decimal-mark C", "--help", "Exit status"}) {
    EXPECT_NE(outcome.out.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(outcome.err, "");
}

}  // namespace
}  // namespace race
