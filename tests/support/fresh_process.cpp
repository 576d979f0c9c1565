/*
 * Lets a test case run again alone in a new process of the same executable and report that run's
 * verdict. InAFreshProcess looks for an environment variable: when it names the current case, the
 * code is already the rerun and the case body proceeds. Otherwise it finds the executable through
 * /proc/self/exe, spawns it with a gtest filter for that one case and an environment naming the
 * case, and reads everything the child writes through one pipe. The rerun counts as passed only
 * when the child started, exited with status 0 and printed GoogleTest's summary for exactly one
 * passed test.
 */
#include "tests/support/fresh_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The process environment as POSIX defines it, which FreshEnvironment copies entry by entry.
extern char** environ;

namespace race {
namespace {

// Names the one case the fresh process runs; it also stops that process from starting another.
constexpr char kCaseVariable[] = "RACE_FRESH_PROCESS_CASE";

// Suite and case joined by a dot, the form --gtest_filter takes for one case.
std::string CurrentCase() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "." + info->name();
}

// This environment with the case named, less GoogleTest's own variables: an output file or a
// shard of this run would make the fresh process overwrite the report or run no case at all.
std::vector<std::string> FreshEnvironment(const std::string& test_case) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    if (std::strncmp(*entry, "GTEST_", 6) != 0) environment.emplace_back(*entry);
  }
  environment.push_back(std::string(kCaseVariable).append("=").append(test_case));
  return environment;
}

// The pointers point into `texts`, so it must outlive them and stay unchanged; the list ends with
// nullptr, as posix_spawn's argv and envp need.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts)
    pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// started is true only when waitpid reaped the child; status then holds the raw wait status for
// the W* macros.
struct Outcome {
  bool started = false;
  int status = 0;
  std::string output;  // standard output and error, interleaved as written
};

Outcome RunThisExecutable(std::vector<std::string> arguments,
                          std::vector<std::string> environment) {
  Outcome outcome;
  int ends[2];
  // Both ends close on exec, so the child keeps only the duplicates made below as its stdout and
  // stderr; a failure here leaves started false and the reason in output.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    outcome.output = std::strerror(errno);
    return outcome;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  const std::vector<char*> argv = Pointers(arguments);
  const std::vector<char*> envp = Pointers(environment);
  pid_t pid = 0;
  const int error =
      posix_spawn(&pid, arguments[0].c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must close, or read would never see end of file when the
  // child exits.
  close(ends[1]);
  if (error == 0) {
    std::array<char, 4096> buffer;
    for (;;) {
      const ssize_t count = read(ends[0], buffer.data(), buffer.size());
      if (count > 0) {
        outcome.output.append(buffer.data(), static_cast<size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        break;
      }
    }
    outcome.started = waitpid(pid, &outcome.status, 0) == pid;
  } else {
    // posix_spawn returns its error number instead of setting errno.
    outcome.output = std::strerror(error);
  }
  close(ends[0]);
  return outcome;
}

std::string ThisExecutable() {
  std::array<char, PATH_MAX> path{};
  // readlink adds no terminating null, so one byte is kept spare; a failure gives an empty path,
  // and the spawn then fails.
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  return length > 0 ? std::string(path.data(), static_cast<size_t>(length)) : std::string();
}

}  // namespace

bool InAFreshProcess() {
  const std::string test_case = CurrentCase();
  if (const char* marked = std::getenv(kCaseVariable)) {
    if (test_case == marked) return true;
    // A variable naming another case means the filter ran the wrong case; it fails instead of
    // running its body.
    ADD_FAILURE() << "a fresh process for " << marked << " ran " << test_case;
    return false;
  }
  const Outcome outcome = RunThisExecutable({ThisExecutable(), "--gtest_filter=" + test_case},
                                            FreshEnvironment(test_case));
  // The summary line is checked as well as the exit status, because a filter that matched no case
  // also exits with 0.
  const bool passed = outcome.started && WIFEXITED(outcome.status) &&
                      WEXITSTATUS(outcome.status) == 0 &&
                      outcome.output.find("[  PASSED  ] 1 test.") != std::string::npos;
  EXPECT_TRUE(passed) << test_case << " in a fresh process:\n" << outcome.output;
  // The verdict already stands through EXPECT_TRUE; false tells the caller to return without
  // running the body.
  return false;
}

}  // namespace race
