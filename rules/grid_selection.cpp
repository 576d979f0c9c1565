/*
 * Keeps the current cell and the anchor within the result range that Reshape sets. Each later move
 * is checked by IsResultCell or clamped by Clamped, so both ends stay result cells. Navigate gets
 * a target from Target and refuses one outside the range, while presses and drags move the ends
 * directly through Press, MoveAnchor and StepAnchor.
 */
#include "rules/grid_selection.h"

#include <algorithm>

namespace race {

void GridSelection::Reshape(int column_count, int row_count, int fixed_columns, int fixed_rows) {
  first_column_ = fixed_columns;
  last_column_ = column_count - 1;
  first_row_ = fixed_rows;
  last_row_ = row_count - 1;
  // Both ends are reset, because the old cells may lie outside the new range.
  current_ = anchor_ = GridCell{first_column_, first_row_};
}

bool GridSelection::Contains(GridCell cell) const {
  // Either end may hold the smaller bound, so the anchor can lie on any side of the current cell.
  return cell.column >= std::min(current_.column, anchor_.column) &&
         cell.column <= std::max(current_.column, anchor_.column) &&
         cell.row >= std::min(current_.row, anchor_.row) &&
         cell.row <= std::max(current_.row, anchor_.row);
}

bool GridSelection::IsResultCell(GridCell cell) const {
  return cell.column >= first_column_ && cell.column <= last_column_ && cell.row >= first_row_ &&
         cell.row <= last_row_;
}

CellState GridSelection::StateOf(GridCell cell) const {
  if (!IsResultCell(cell)) return CellState::kPlain;
  // The current cell is tested before Contains, because it always lies inside the rectangle too.
  if (cell == current_) return CellState::kCurrent;
  return Contains(cell) ? CellState::kSelected : CellState::kPlain;
}

bool GridSelection::Navigate(GridKey key, bool ctrl, bool extend) {
  const GridCell target = Target(key, ctrl);
  // A plain move off the range is refused, not clamped: Left on the first column does nothing and
  // leaves the anchor as it is.
  if (target == current_ || !IsResultCell(target)) return false;
  current_ = target;
  // Without extend the anchor follows, and the selection shrinks to one cell.
  if (!extend) anchor_ = target;
  return true;
}

GridCell GridSelection::Target(GridKey key, bool ctrl) const {
  // A page is one line less than the result cells in view, and all of them always are:
  // 2 columns and 6 rows for 3 x 7 result cells.
  const int page_columns = std::max(1, last_column_ - first_column_);
  const int page_rows = std::max(1, last_row_ - first_row_);
  const auto [column, row] = current_;
  switch (key) {
    case GridKey::kLeft:
      // Ctrl pages by columns and clamps: with columns 0..2, page_columns is 2, so Ctrl+Left from
      // column 1 gives -1, clamped to 0.
      return ctrl ? Clamped({column - page_columns, row}) : GridCell{column - 1, row};
    case GridKey::kRight:
      return ctrl ? Clamped({column + page_columns, row}) : GridCell{column + 1, row};
    case GridKey::kUp:
      // Ctrl+Up and Ctrl+Down give the current cell, which Navigate treats as no move.
      return ctrl ? current_ : GridCell{column, row - 1};
    case GridKey::kDown:
      return ctrl ? current_ : GridCell{column, row + 1};
    case GridKey::kHome:
      return ctrl ? GridCell{first_column_, first_row_} : GridCell{first_column_, row};
    case GridKey::kEnd:
      return ctrl ? GridCell{last_column_, last_row_} : GridCell{last_column_, row};
    case GridKey::kPageUp:
      // Example, rows 1..7: page_rows is 6, so PageDown from row 3 gives 9, clamped to 7.
      return ctrl ? GridCell{column, first_row_} : Clamped({column, row - page_rows});
    case GridKey::kPageDown:
      return ctrl ? GridCell{column, last_row_} : Clamped({column, row + page_rows});
  }
  // Reached only for a value outside the enumerators, and it makes no move.
  return current_;
}

bool GridSelection::Press(GridCell cell) {
  // A press on the cell that already is the whole selection reports no change.
  if (!IsResultCell(cell) || (current_ == cell && anchor_ == cell)) return false;
  current_ = anchor_ = cell;
  return true;
}

bool GridSelection::MoveAnchor(GridCell cell) {
  if (!IsResultCell(cell) || anchor_ == cell) return false;
  anchor_ = cell;
  return true;
}

bool GridSelection::StepAnchor(int column_step, int row_step) {
  // Steps are cut to -1..1 and the target is clamped, so a step at the edge gives the anchor
  // itself and MoveAnchor returns false.
  return MoveAnchor(Clamped({anchor_.column + std::clamp(column_step, -1, 1),
                             anchor_.row + std::clamp(row_step, -1, 1)}));
}

GridCell GridSelection::Clamped(GridCell cell) const {
  return {std::clamp(cell.column, first_column_, last_column_),
          std::clamp(cell.row, first_row_, last_row_)};
}

}  // namespace race
