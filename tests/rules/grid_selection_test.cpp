/*
 * Checks GridSelection's keyboard rules and cell states, and GridTakesKey's rule on modifiers. Key
 * cases are sequences of strokes replayed on a fresh result-grid selection and judged by where the
 * current cell and the anchor end. A plain or Ctrl key moves both ends, while a Shift key moves
 * only the current cell, so the range spans from the anchor to it. StateOf is checked inside and
 * outside a spanned range, on header cells and outside the grid.
 */
#include "rules/grid_selection.h"

#include "rules/key_modifiers.h"

#include "tests/rules/result_grid_selection.h"

#include <gtest/gtest.h>

#include <vector>

namespace race {
namespace {

// One keystroke with the two modifiers Navigate takes; a case writes {key, true, true} for
// Shift+Ctrl.
struct Stroke {
  GridKey key;
  bool ctrl = false;
  bool shift = false;
};

// The modifiers left out keep their default false.
constexpr Stroke Plain(GridKey key) {
  return {key};
}
constexpr Stroke Ctrl(GridKey key) {
  return {key, true};
}
constexpr Stroke Shift(GridKey key) {
  return {key, false, true};
}

// The grid's key table on the calculator's 3 x 7 result cells, from (0, 1): the page is 2
// columns and 6 rows; a key that would leave the result cells changes nothing, a range
// included.
TEST(GridSelectionTest, NavigateMovesAsTheKeyTableSays) {
  using enum GridKey;
  // Traced from (0, 1): Ctrl+Right moves a page of 2 columns to (2, 1), but from (1, 1) it would
  // reach column 3, so it stops at column 2; PgDn adds a page of 6 rows, from row 1 to row 7.
  const struct {
    const char* name;
    std::vector<Stroke> strokes;
    GridCell current;
    GridCell anchor;
  } cases[] = {
      {"Up in row 1 changes nothing", {Plain(kUp)}, {0, 1}, {0, 1}},
      {"Left in column 0 changes nothing", {Plain(kLeft)}, {0, 1}, {0, 1}},
      {"Right one column", {Plain(kRight)}, {1, 1}, {1, 1}},
      {"Ctrl+Right two", {Ctrl(kRight)}, {2, 1}, {2, 1}},
      {"Ctrl+Right stops at the last column", {Plain(kRight), Ctrl(kRight)}, {2, 1}, {2, 1}},
      {"Ctrl+Left stops at column 0", {Plain(kEnd), Plain(kLeft), Ctrl(kLeft)}, {0, 1}, {0, 1}},
      {"Down twice", {Plain(kDown), Plain(kDown)}, {0, 3}, {0, 3}},
      {"Ctrl+Down does nothing", {Ctrl(kDown)}, {0, 1}, {0, 1}},
      {"Ctrl+Up does nothing", {Plain(kDown), Ctrl(kUp)}, {0, 2}, {0, 2}},
      {"Down past row 7 changes nothing", {Ctrl(kEnd), Plain(kDown)}, {2, 7}, {2, 7}},
      {"End: column 2 of the row", {Plain(kDown), Plain(kEnd)}, {2, 2}, {2, 2}},
      {"Home: column 0 of the row", {Plain(kDown), Plain(kEnd), Plain(kHome)}, {0, 2}, {0, 2}},
      {"Ctrl+End: the last cell", {Ctrl(kEnd)}, {2, 7}, {2, 7}},
      {"Ctrl+Home: the first result cell", {Ctrl(kEnd), Ctrl(kHome)}, {0, 1}, {0, 1}},
      {"PgDn from row 1 to row 7", {Plain(kPageDown)}, {0, 7}, {0, 7}},
      {"PgDn stops at row 7", {Plain(kDown), Plain(kDown), Plain(kPageDown)}, {0, 7}, {0, 7}},
      {"PgUp from row 7 to row 1", {Plain(kPageDown), Plain(kPageUp)}, {0, 1}, {0, 1}},
      {"PgUp stops at row 1",
       {Plain(kPageDown), Plain(kUp), Plain(kUp), Plain(kPageUp)},
       {0, 1},
       {0, 1}},
      {"Ctrl+PgDn: row 7 of the column",
       {Plain(kRight), Plain(kDown), Ctrl(kPageDown)},
       {1, 7},
       {1, 7}},
      {"Ctrl+PgUp: row 1 of the column",
       {Plain(kRight), Plain(kPageDown), Plain(kUp), Ctrl(kPageUp)},
       {1, 1},
       {1, 1}},
      {"Shift+Down twice spans three rows", {Shift(kDown), Shift(kDown)}, {0, 3}, {0, 1}},
      {"a plain Down after a range leaves one cell",
       {Shift(kDown), Shift(kDown), Plain(kDown)},
       {0, 4},
       {0, 4}},
      {"Shift+Ctrl+End spans the whole result area", {{kEnd, true, true}}, {2, 7}, {0, 1}},
      {"keys at the edge keep the range",
       {{kEnd, true, true}, Plain(kRight), Plain(kPageDown), Plain(kEnd)},
       {2, 7},
       {0, 1}},
      {"Shift back over the anchor",
       {Plain(kDown), Plain(kRight), Shift(kUp), Shift(kLeft)},
       {0, 1},
       {1, 2}},
      {"Shift+Right, Shift+Up at row 1", {Shift(kRight), Shift(kUp)}, {1, 1}, {0, 1}},
      {"Shift+PgUp, Shift+Home from the last cell",
       {Ctrl(kEnd), Shift(kPageUp), Shift(kHome)},
       {0, 1},
       {2, 7}},
  };
  // Every case starts again from ResultGridSelection's current cell (0, 1), so one case's strokes
  // never carry into the next.
  for (const auto& c : cases) {
    GridSelection selection = ResultGridSelection();
    for (const Stroke& stroke : c.strokes)
      selection.Navigate(stroke.key, stroke.ctrl, stroke.shift);
    EXPECT_EQ(selection.Current(), c.current) << c.name;
    EXPECT_EQ(selection.Anchor(), c.anchor) << c.name;
  }
}

// Whether a key moved anything, which the editions use to repaint and announce.
TEST(GridSelectionTest, NavigateSaysWhetherItMoved) {
  GridSelection selection = ResultGridSelection();
  // Up from row 1 is refused, Shift+Down then grows the range, and Ctrl+Down moves nothing at all.
  EXPECT_FALSE(selection.Navigate(GridKey::kUp, false, false));
  EXPECT_TRUE(selection.Navigate(GridKey::kDown, false, true));
  EXPECT_FALSE(selection.Navigate(GridKey::kDown, true, false)) << "Ctrl+Down";
}

// Alt keeps the grid's keys for the window's accelerators, Meta for the desktop.
TEST(GridSelectionTest, TheGridTakesItsKeysWithoutAltOrMeta) {
  // Designated initializers must follow the members' declaration order, so shift is written before
  // ctrl.
  EXPECT_TRUE(GridTakesKey({}));
  EXPECT_TRUE(GridTakesKey({.shift = true, .ctrl = true}));
  EXPECT_FALSE(GridTakesKey({.alt = true}));
  EXPECT_FALSE(GridTakesKey({.meta = true}));
}

TEST(GridSelectionTest, StateOfACellIsCurrentSelectedOrPlain) {
  GridSelection selection = ResultGridSelection();
  // Press makes (1, 3) current and MoveAnchor puts the anchor at (2, 5), so the range is columns 1
  // to 2, rows 3 to 5: (0, 4) lies left of it and (1, 6) below it.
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
  // One header column and one header row; after Reshape the current cell is the first result cell
  // (1, 1), while (0, 1) in the header column stays plain.
  selection.Reshape(3, 3, 1, 1);
  EXPECT_EQ(selection.StateOf({0, 1}), CellState::kPlain);
  EXPECT_EQ(selection.StateOf({1, 1}), CellState::kCurrent);
}

}  // namespace
}  // namespace race
