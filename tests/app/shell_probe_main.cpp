// The program with a start-up show command given on the probe's command line, for the tests
// that need a process of their own (the show command is read once per process). It prints the
// main window's state at the loop's first turn, closes the window and exits as the program does.
//
//   shell_probe default|normal|maximized|minimized   ->   "normal", "maximized" or "minimized"
#include "app/entry.h"
#include "components/shell/application.h"
#include "tests/support/run_in_loop.h"
#include "tests/support/shell_seams.h"
#include "ui/unit1.h"

#include <cstdio>
#include <cstring>

namespace {

race::StartupShow ShowFromArgument(const char* argument) {
  if (std::strcmp(argument, "normal") == 0) return race::StartupShow::kNormal;
  if (std::strcmp(argument, "maximized") == 0) return race::StartupShow::kMaximized;
  if (std::strcmp(argument, "minimized") == 0) return race::StartupShow::kMinimizedNoActivate;
  return race::StartupShow::kDefault;
}

const char* StateName(Qt::WindowStates state) {
  if (state.testFlag(Qt::WindowMinimized)) return "minimized";
  if (state.testFlag(Qt::WindowMaximized)) return "maximized";
  return "normal";
}

}  // namespace

int main(int argc, char** argv) {
  const race::TestSystem system("/opt/Work/RACE.EXE",
                                ShowFromArgument(argc > 1 ? argv[1] : "default"));
  const race::TestResources resources;
  const race::TestLocale locale;
  race::TApplication application(system, resources, locale);
  application.SetMessageBoxAnswerer([](const race::MessageBoxRequest& request) {
    std::printf("box %s: %s\n", qPrintable(request.caption), qPrintable(request.text));
  });
  race::OnTheLoopsNextTurn([] {
    std::printf("%s\n", StateName(race::Form1->windowState()));
    race::Form1->close();
  });
  return race::RunEntry(application);
}
