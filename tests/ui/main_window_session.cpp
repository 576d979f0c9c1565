#include "tests/ui/main_window_session.h"

#include "app/entry.h"
#include "components/controls/grid/string_grid.h"
#include "components/shell/application.h"
#include "tests/support/run_in_loop.h"
#include "ui/unit1.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace race {
namespace {

// Long enough never to fire while a loop that is ending anyway winds down on a loaded machine;
// it only turns a loop that never ends into a failure instead of a hang.
constexpr int kWatchdogMs = 20000;

void WatchForALoopThatGoesOn() {
  QTimer::singleShot(kWatchdogMs, Form1, [] {
    ADD_FAILURE() << "the loop went on after the step";
    Form1->close();
  });
}

}  // namespace

int RunMainWindow(const std::function<void()>& step, Ending ending) {
  OnTheLoopsNextTurn([&step, ending] {
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
    step();
    if (ending == Ending::kStepEndsTheProgram) {
      WatchForALoopThatGoesOn();
    } else {
      Form1->close();
    }
  });
  return RunEntry(*Application);
}

GridTexts ReadGrid() {
  return ReadGrid(Form1->StringGrid1);
}

}  // namespace race
