// A drag that holds the pointer outside the cells: the timer grows the selection one cell per
// tick towards the pointer until the edge. Time is driven by calling the tick directly.
#include "tests/components/result_grid_fixture.h"

#include <string>
#include <vector>

namespace race {
namespace {

// One drag: press a cell's centre, hold the pointer outside the cells, then tick.
struct DragCase {
  std::string name;
  GridCell pressed;
  QPoint pointer;                 // where the pointer is held, in grid pixels
  std::vector<GridCell> anchors;  // the anchor after each tick
};

// In BelowTheGrid the anchor steps down from row 4 to 7, one row per tick, then stays at the last
// row. OverTheHeaderRow stops at row 1, short of the header. AboveAndLeftOfTheGrid moves column
// and row together: (2, 3), then (1, 2), then (0, 1).
const std::vector<DragCase> kDragCases = {
    {"BelowTheGrid", {1, 4}, {CellCentre(1, 0).x(), 260}, {{1, 5}, {1, 6}, {1, 7}, {1, 7}}},
    {"OverTheHeaderRow", {2, 3}, CellCentre(2, 0), {{2, 2}, {2, 1}, {2, 1}}},
    {"AboveAndLeftOfTheGrid", {2, 3}, {-20, -20}, {{1, 2}, {0, 1}, {0, 1}}},
    {"InTheStripRightOfTheCells",
     {0, 6},
     {2 + 300, CellCentre(0, 6).y()},
     {{1, 6}, {2, 6}, {2, 6}}},
    {"BelowAndRightOfTheGrid", {0, 5}, {400, 300}, {{1, 6}, {2, 7}, {2, 7}}},
};

class GridDragTimer : public ResultGridFixture, public ::testing::WithParamInterface<DragCase> {};

// The press alone starts no timer. Moving out of the cells starts it without moving the anchor.
// Only ticks move the anchor, while the pressed cell stays current, and the release stops the
// timer.
TEST_P(GridDragTimer, GrowsOneCellPerTickUntilTheEdge) {
  const DragCase& c = GetParam();
  QTest::mousePress(grid_, Qt::LeftButton, Qt::NoModifier,
                    CellCentre(c.pressed.column, c.pressed.row));
  EXPECT_FALSE(grid_->IsDragTimerRunning());
  QTest::mouseMove(grid_, c.pointer);
  EXPECT_TRUE(grid_->IsDragTimerRunning());
  EXPECT_EQ(grid_->AnchorCell(), c.pressed) << "moved before the first tick";
  for (size_t tick = 0; tick < c.anchors.size(); ++tick) {
    // Called directly in place of the timer's timeout, one call per tick.
    grid_->GrowSelectionTowardsPointer();
    EXPECT_EQ(grid_->AnchorCell(), c.anchors[tick]) << "after tick " << tick + 1;
    EXPECT_EQ(grid_->CurrentCell(), c.pressed);
  }
  QTest::mouseRelease(grid_, Qt::LeftButton, Qt::NoModifier, c.pointer);
  EXPECT_FALSE(grid_->IsDragTimerRunning());
}

INSTANTIATE_TEST_SUITE_P(Pointer, GridDragTimer, ::testing::ValuesIn(kDragCases),
                         [](const auto& param_info) { return param_info.param.name; });

using GridDrag = ResultGridFixture;

// Coming back over a cell stops the timer and makes that cell the anchor at once. A later tick
// then leaves it there.
TEST_F(GridDrag, PointerBackOverTheCellsStopsTheTimerAndTakesTheCell) {
  QTest::mousePress(grid_, Qt::LeftButton, Qt::NoModifier, CellCentre(1, 2));
  QTest::mouseMove(grid_, {CellCentre(1, 0).x(), 260});
  grid_->GrowSelectionTowardsPointer();
  QTest::mouseMove(grid_, CellCentre(0, 4));
  EXPECT_FALSE(grid_->IsDragTimerRunning());
  EXPECT_EQ(grid_->AnchorCell(), (GridCell{0, 4}));
  grid_->GrowSelectionTowardsPointer();
  EXPECT_EQ(grid_->AnchorCell(), (GridCell{0, 4}));
  QTest::mouseRelease(grid_, Qt::LeftButton, Qt::NoModifier, CellCentre(0, 4));
}

// Once the button is up, a tick leaves the pressed cell (1, 2) as anchor, even though the pointer
// was left below the grid.
TEST_F(GridDrag, TickAfterTheReleaseChangesNothing) {
  QTest::mousePress(grid_, Qt::LeftButton, Qt::NoModifier, CellCentre(1, 2));
  QTest::mouseMove(grid_, {CellCentre(1, 0).x(), 260});
  QTest::mouseRelease(grid_, Qt::LeftButton, Qt::NoModifier, {CellCentre(1, 0).x(), 260});
  grid_->GrowSelectionTowardsPointer();
  EXPECT_EQ(grid_->AnchorCell(), (GridCell{1, 2}));
}

}  // namespace
}  // namespace race
