/*
 * Checks GridDrag against the result grid's selection: a press starts a drag and places the ends
 * of the range, pointer moves and timer steps carry the anchor while the drag lasts, and End stops
 * it. Every case builds a fresh selection from ResultGridSelection, whose result cells are columns
 * 0 to 2 and rows 1 to 7 under the header row, and a fresh GridDrag, and presses first, since
 * moves and steps act only on a running drag. Press, MoveTo and Step return whether they did
 * anything, which the cases check alongside the two ends.
 */
#include "rules/grid_drag.h"

#include "tests/rules/result_grid_selection.h"

#include <gtest/gtest.h>

namespace race {
namespace {

// A plain press sets current and anchor to (1, 3); after End, a shift press at (2, 5) keeps
// current and moves only the anchor, spanning columns 1 to 2 and rows 3 to 5.
TEST(GridDragTest, APressMovesBothEndsAShiftPressTheAnchorOnly) {
  GridSelection selection = ResultGridSelection();
  GridDrag drag;
  EXPECT_TRUE(drag.Press(selection, {1, 3}, false, 1));
  EXPECT_TRUE(drag.Dragging());
  EXPECT_EQ(selection.Current(), (GridCell{1, 3}));
  EXPECT_EQ(selection.Anchor(), (GridCell{1, 3}));
  drag.End();
  EXPECT_TRUE(drag.Press(selection, {2, 5}, true, 1));
  EXPECT_EQ(selection.Current(), (GridCell{1, 3}));
  EXPECT_EQ(selection.Anchor(), (GridCell{2, 5}));
  // Press returns false when the selection does not change, yet the drag started by the previous
  // press goes on.
  EXPECT_FALSE(drag.Press(selection, {2, 5}, true, 1)) << "the anchor is there already";
  EXPECT_TRUE(drag.Dragging());
}

TEST(GridDragTest, NoDragFromAHeaderCellOutsideTheGridOrASecondClick) {
  const struct {
    const char* what;
    GridCell cell;
    int click;
  } cases[] = {
      {"header cell", {1, 0}, 1},
      {"outside", {3, 4}, 1},
      {"second press of a double-click", {1, 4}, 2},
  };
  for (const auto& [what, cell, click] : cases) {
    GridSelection selection = ResultGridSelection();
    GridDrag drag;
    // This press sets both ends to (0, 2) and starts a drag; the refused press must leave both
    // ends there and leave no drag running.
    drag.Press(selection, {0, 2}, false, 1);
    EXPECT_FALSE(drag.Press(selection, cell, false, click)) << what;
    EXPECT_FALSE(drag.Dragging()) << what;
    EXPECT_EQ(selection.Current(), (GridCell{0, 2})) << what;
    EXPECT_EQ(selection.Anchor(), (GridCell{0, 2})) << what;
  }
}

// From (0, 2): where the pointer goes, where the anchor ends, whether the timer runs.
TEST(GridDragTest, TheAnchorFollowsThePointerAndKeepsItsAxisBeyondTheCells) {
  const struct {
    GridPlace place;
    GridCell anchor;
    bool beyond;
  } cases[] = {
      {{1, 4}, {1, 4}, false}, {{2, 7}, {2, 7}, false},
      {{1, 8}, {1, 2}, true},   // below the grid: the row stays
      {{1, 0}, {1, 2}, true},   // over the header row
      {{-1, 5}, {0, 5}, true},  // left of the grid: the column stays
      {{3, -1}, {0, 2}, true},  // beyond on both axes
  };
  for (const auto& [place, anchor, beyond] : cases) {
    GridSelection selection = ResultGridSelection();
    GridDrag drag;
    drag.Press(selection, {0, 2}, false, 1);
    // On an axis where the place leaves the result cells the anchor keeps its old coordinate: for
    // (1, 8) the column follows to 1 while the row stays 2.
    drag.MoveTo(selection, place);
    EXPECT_EQ(selection.Anchor(), anchor) << place.column << ',' << place.row;
    EXPECT_EQ(selection.Current(), (GridCell{0, 2}));
    EXPECT_EQ(GridDrag::Beyond(selection, place), beyond) << place.column << ',' << place.row;
  }
}

// From (1, 5) with the pointer beyond at (3, 8), each Step moves the anchor one column and one
// row; column 2 is the last, so steps give (2, 6), then (2, 7), and at row 7 nothing is left to
// grow.
TEST(GridDragTest, EachStepGrowsOneCellTowardsThePointerUntilTheEdge) {
  GridSelection selection = ResultGridSelection();
  GridDrag drag;
  drag.Press(selection, {1, 5}, false, 1);
  const GridPlace below_right{3, 8};
  EXPECT_TRUE(drag.Step(selection, below_right));
  EXPECT_EQ(selection.Anchor(), (GridCell{2, 6}));
  EXPECT_TRUE(drag.Step(selection, below_right));
  EXPECT_EQ(selection.Anchor(), (GridCell{2, 7}));
  EXPECT_FALSE(drag.Step(selection, below_right));
  // With the pointer over the header row of result column 1, only the row moves, from 7 to 6, and
  // the column stays 2.
  EXPECT_TRUE(drag.Step(selection, {1, 0}));
  EXPECT_EQ(selection.Anchor(), (GridCell{2, 6})) << "up only, over a result column";
}

// After End, MoveTo and Step return false and the anchor stays at the pressed cell.
TEST(GridDragTest, AfterTheDragEndsThePointerMovesNothing) {
  GridSelection selection = ResultGridSelection();
  GridDrag drag;
  drag.Press(selection, {0, 2}, false, 1);
  drag.End();
  EXPECT_FALSE(drag.MoveTo(selection, {2, 6}));
  EXPECT_FALSE(drag.Step(selection, {2, 8}));
  EXPECT_EQ(selection.Anchor(), (GridCell{0, 2}));
}

}  // namespace
}  // namespace race
