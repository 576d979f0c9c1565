// The main of the tests that run inside the program's own application object: on the offscreen
// platform unless the caller chose another, with the seams of shell_test_app.h, and every box
// that no test expects failing the test that opened it.
#include "tests/support/shell_test_app.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  const race::TestSystem system("/opt/Work/RACE.EXE", race::StartupShow::kDefault);
  race::TApplication application(system, race::ShellResources(), race::ShellLocale());
  race::FailOnEveryBox();
  return RUN_ALL_TESTS();
}
