/*
 * Turns a rectangle of a cell table into tab-and-newline text: the span between the selection's
 * anchor and current cell, or the whole table, both through AppendRange.
 */
#include "rules/selected_text.h"

#include <algorithm>

namespace race {
namespace {

bool HasCell(const TCellSource* table, int column, int row) {
  return table != nullptr && column >= 0 && column < table->ColCount() && row >= 0 &&
         row < table->RowCount();
}

void AppendRange(const TCellSource* table, GridCell first, GridCell last, std::string& text) {
  for (int row = first.row; row <= last.row; ++row) {
    for (int column = first.column; column <= last.column; ++column) {
      // Tabs go only between cells, so a row's last cell has none after it.
      if (column > first.column) text += '\t';
      if (HasCell(table, column, row)) text += table->Cell(column, row);
    }
    text += '\n';
  }
}

}  // namespace

std::string SelectedText(const GridSelection& selection, const TCellSource* table) {
  const GridCell current = selection.Current();
  const GridCell anchor = selection.Anchor();
  // The corners are ordered whichever way the selection runs: anchor (3,5) and current (1,2) give
  // columns 1..3 and rows 2..5.
  const auto [left, right] = std::minmax(current.column, anchor.column);
  const auto [top, bottom] = std::minmax(current.row, anchor.row);
  std::string text;
  AppendRange(table, {left, top}, {right, bottom}, text);
  return text;
}

void TableText(const TCellSource& table, std::string& text) {
  text.clear();
  // A table with no rows gives last.row -1, so nothing is added.
  AppendRange(&table, {0, 0}, {table.ColCount() - 1, table.RowCount() - 1}, text);
}

}  // namespace race
