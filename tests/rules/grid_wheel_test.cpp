#include "rules/grid_wheel.h"

#include "tests/rules/result_grid_selection.h"

#include <gtest/gtest.h>

namespace race {
namespace {

// Parts of a notch add up, in either direction; the current cell stops at the result rows,
// and what a turn past the edge brings is used up, not kept.
TEST(GridWheelTest, TheCurrentCellMovesARowAWholeNotch) {
  GridSelection selection = ResultGridSelection();
  GridWheel wheel;
  const struct {
    double units;
    int row;
    bool moved;
  } turns[] = {
      {-60, 1, false}, {-60, 2, true},   {-119, 2, false}, {-1, 3, true},    {130, 2, true},
      {-10, 2, false}, {-1200, 7, true}, {480, 3, true},   {-0.5, 3, false}, {120.5, 2, true},
  };
  for (const auto& [units, row, moved] : turns) {
    EXPECT_EQ(wheel.Turn(selection, units), moved) << units;
    EXPECT_EQ(selection.Current(), (GridCell{0, row})) << units;
  }
}

}  // namespace
}  // namespace race
