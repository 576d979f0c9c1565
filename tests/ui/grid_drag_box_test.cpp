// An error box that opens in the middle of a drag on the grid: Enter pressed with a bad text
// while the button is held and the pointer waits below the cells. The box ends the drag first,
// so nothing ticks behind it and the selection is where the drag had left it.
#include "components/controls/edit.h"
#include "components/controls/grid/string_grid.h"
#include "tests/support/shell_test_app.h"
#include "tests/support/stored_grid_layout.h"
#include "tests/ui/main_window_session.h"
#include "ui/unit1.h"

#include <QTest>

#include <gtest/gtest.h>

namespace race {
namespace {

// A point below the stored grid's cells.
const QPoint kBelowTheGrid(124, 260);

TEST(GridDragBox, ErrorBoxEndsTheDragAndKeepsTheSelection) {
  BoxRecorder recorder;
  bool timer_ran_while_open = true;
  GridCell anchor_while_open;
  RunMainWindow([&] {
    TStringGrid* grid = Form1->StringGrid1;
    Form1->Edit1->SetText(QStringLiteral("abc"));
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, CellCentre(1, 2));
    QTest::mouseMove(grid, CellCentre(1, 4));
    QTest::mouseMove(grid, kBelowTheGrid);
    ASSERT_TRUE(grid->IsDragTimerRunning());
    recorder.WhileOpen([&] {
      timer_ran_while_open = grid->IsDragTimerRunning();
      anchor_while_open = grid->AnchorCell();
    });
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(recorder.boxes().size(), 1u);
    EXPECT_FALSE(timer_ran_while_open) << "the drag timer ran behind the box";
    EXPECT_EQ(anchor_while_open, (GridCell{1, 4}));

    // Neither a late tick nor the pointer moving on extends the selection any more.
    grid->GrowSelectionTowardsPointer();
    QTest::mouseMove(grid, CellCentre(2, 6));
    EXPECT_FALSE(grid->IsDragTimerRunning());
    EXPECT_EQ(grid->CurrentCell(), (GridCell{1, 2}));
    EXPECT_EQ(grid->AnchorCell(), (GridCell{1, 4}));
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, CellCentre(2, 6));
    EXPECT_EQ(grid->AnchorCell(), (GridCell{1, 4}));
  });
}

}  // namespace
}  // namespace race
