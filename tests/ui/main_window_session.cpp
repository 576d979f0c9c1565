#include "tests/ui/main_window_session.h"

#include "app/entry.h"
#include "components/controls/grid/string_grid.h"
#include "components/shell/application.h"
#include "ui/unit1.h"

#include <QAccessible>
#include <QAccessibleInterface>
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
  QMetaObject::invokeMethod(
      Application,
      [&step, ending] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
        step();
        if (ending == Ending::kStepEndsTheProgram) {
          WatchForALoopThatGoesOn();
        } else {
          Form1->close();
        }
      },
      Qt::QueuedConnection);
  return RunEntry(*Application);
}

GridTexts ReadGrid() {
  GridTexts texts;
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Form1->StringGrid1);
  EXPECT_NE(grid, nullptr);
  QAccessibleTableInterface* cells = grid ? grid->tableInterface() : nullptr;
  EXPECT_NE(cells, nullptr);
  if (cells == nullptr) return texts;
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 3; ++column) {
      QAccessibleInterface* cell = cells->cellAt(row, column);
      texts[row][column] =
          cell ? cell->text(QAccessible::Name).toStdString() : std::string("(no cell)");
    }
  }
  return texts;
}

}  // namespace race
