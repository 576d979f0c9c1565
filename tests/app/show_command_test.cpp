// The start-up show command decides how the main window first appears. Each answer needs a
// process of its own: shell_probe is the program with the answer given on its command line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct ProbeRun {
  std::string output;
  int exit_code;
};

ProbeRun RunProbe(const std::string& show) {
  const std::string command = "QT_QPA_PLATFORM=offscreen " SHELL_PROBE " " + show + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {"(not started)", -1};
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe))
    output += buffer;
  const int status = pclose(pipe);
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(ShowCommandTest, TheMainWindowOpensInTheStateTheLauncherAskedFor) {
  const struct {
    const char* show;
    const char* state;
  } cases[] = {
      {"default", "normal\n"},
      {"normal", "normal\n"},
      {"maximized", "maximized\n"},
      {"minimized", "minimized\n"},  // only the task-bar entry
  };
  for (const auto& c : cases) {
    const ProbeRun run = RunProbe(c.show);
    EXPECT_EQ(run.output, c.state) << c.show;
    EXPECT_EQ(run.exit_code, 0) << c.show;
  }
}

}  // namespace
