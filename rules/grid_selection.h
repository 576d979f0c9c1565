#pragma once
// The current cell, the anchor and the rectangle they span, kept over the result cells of a
// grid: the cells right of its fixed columns and below its fixed rows. Knows nothing of
// pixels, widgets or painting; each edition's grid turns its keys and presses into these
// moves and paints each cell as StateOf says.
//
// Example, 3 columns x 8 rows with one fixed row: the result cells are columns 0..2 and rows
// 1..7, both ends start at (0, 1), and Shift+Down twice leaves the current cell at (0, 3), the
// anchor at (0, 1) and the selection (0, 1)..(0, 3).

namespace race {

struct GridCell {
  int column;
  int row;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

// How a cell is drawn: the current result cell, the other selected result cells, and the
// rest, fixed cells included.
enum class CellState { kPlain, kSelected, kCurrent };

// The navigation keys of a grid; every other key is none of its business.
enum class GridKey { kLeft, kRight, kUp, kDown, kHome, kEnd, kPageUp, kPageDown };

class GridSelection {
 public:
  // Puts both ends on the first result cell. Needs at least one result cell.
  void Reshape(int column_count, int row_count, int fixed_columns, int fixed_rows);

  GridCell Current() const { return current_; }
  GridCell Anchor() const { return anchor_; }
  bool Contains(GridCell cell) const;
  bool IsResultCell(GridCell cell) const;
  CellState StateOf(GridCell cell) const;

  // A key, as the table of moves gives it; `extend` keeps the anchor where it is. A move that
  // would leave the result cells, or lands where the current cell already is, changes
  // nothing, so a selected range survives a key pressed at its edge. Returns whether anything
  // moved.
  bool Navigate(GridKey key, bool ctrl, bool extend);

  // A plain press on a result cell: both ends go there.
  bool Press(GridCell cell);
  // The end that a Shift+press or a drag moves; the current cell stays.
  bool MoveAnchor(GridCell cell);
  // One step of a drag held outside the cells: the anchor moves by at most one cell along each
  // axis, stopping at the last result cell.
  bool StepAnchor(int column_step, int row_step);

  int FirstColumn() const { return first_column_; }
  int LastColumn() const { return last_column_; }
  int FirstRow() const { return first_row_; }
  int LastRow() const { return last_row_; }

 private:
  GridCell Target(GridKey key, bool ctrl) const;
  GridCell Clamped(GridCell cell) const;

  int first_column_ = 0;
  int last_column_ = 0;
  int first_row_ = 0;
  int last_row_ = 0;
  GridCell current_{0, 0};
  GridCell anchor_{0, 0};
};

}  // namespace race
