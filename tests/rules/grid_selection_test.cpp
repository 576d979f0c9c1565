#include "rules/grid_selection.h"

#include "tests/rules/result_grid_selection.h"

#include <gtest/gtest.h>

namespace race {
namespace {

TEST(GridSelectionTest, StateOfACellIsCurrentSelectedOrPlain) {
  GridSelection selection = ResultGridSelection();
  selection.Press({1, 3});
  selection.MoveAnchor({2, 5});
  const struct {
    GridCell cell;
    CellState state;
  } cases[] = {
      {{1, 3}, CellState::kCurrent},  {{2, 5}, CellState::kSelected},  // the anchor
      {{2, 4}, CellState::kSelected}, {{0, 4}, CellState::kPlain},
      {{1, 6}, CellState::kPlain},    {{1, 0}, CellState::kPlain},   // a header cell
      {{3, 4}, CellState::kPlain},    {{1, -1}, CellState::kPlain},  // outside the grid
  };
  for (const auto& [cell, state] : cases)
    EXPECT_EQ(selection.StateOf(cell), state) << cell.column << ',' << cell.row;
}

// A header cell inside the spanned rectangle is still not selected.
TEST(GridSelectionTest, FixedCellsAreNeverSelected) {
  GridSelection selection;
  selection.Reshape(3, 3, 1, 1);
  EXPECT_EQ(selection.StateOf({0, 1}), CellState::kPlain);
  EXPECT_EQ(selection.StateOf({1, 1}), CellState::kCurrent);
}

}  // namespace
}  // namespace race
