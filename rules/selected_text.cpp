#include "rules/selected_text.h"

#include <algorithm>

namespace race {
namespace {

bool HasCell(const TCellSource* table, int column, int row) {
  return table != nullptr && column >= 0 && column < table->ColCount() && row >= 0 &&
         row < table->RowCount();
}

}  // namespace

std::string SelectedText(const GridSelection& selection, const TCellSource* table) {
  const GridCell current = selection.Current();
  const GridCell anchor = selection.Anchor();
  const auto [left, right] = std::minmax(current.column, anchor.column);
  const auto [top, bottom] = std::minmax(current.row, anchor.row);
  std::string text;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      if (column > left) text += '\t';
      if (HasCell(table, column, row)) text += table->Cell(column, row);
    }
    text += '\n';
  }
  return text;
}

}  // namespace race
