/*
 * Answers accessibility questions about one grid cell by asking the grid anew at each call. The
 * grid is held by QPointer, so once it is deleted the cell reads as invalid and empty. Rows under
 * FixedRows read as column headers and columns under FixedCols as row headers. All other cells are
 * read-only result cells, and their headers are found through the grid's own table interface.
 */
#include "components/controls/grid/grid_cell_accessible.h"

#include "components/controls/grid/string_grid.h"

#include <QWidget>
#include <QWindow>

namespace race {

GridCellAccessible::GridCellAccessible(TStringGrid* grid, GridCell cell)
    : grid_(grid), cell_(cell) {}

bool GridCellAccessible::isValid() const {
  // A cell left beyond a grid that has shrunk becomes invalid.
  return grid_ && cell_.column < grid_->ColCount() && cell_.row < grid_->RowCount();
}

QWindow* GridCellAccessible::window() const {
  return grid_ ? grid_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* GridCellAccessible::parent() const {
  // The grid's interface is both the parent and the table.
  return QAccessible::queryAccessibleInterface(grid_.data());
}

QString GridCellAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Name || !isValid()) return {};
  return grid_->CellText(cell_.column, cell_.row);
}

QRect GridCellAccessible::rect() const {
  if (!isValid()) return {};
  const QRect local = grid_->CellRect(cell_.column, cell_.row);
  // CellRect is in widget coordinates; only the corner is mapped to the screen, and the size is
  // kept.
  return QRect(grid_->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role GridCellAccessible::role() const {
  if (!isValid()) return QAccessible::Cell;
  // The rows are tested first, so a corner cell that is both fixed reads as a column header.
  if (cell_.row < grid_->FixedRows()) return QAccessible::ColumnHeader;
  if (cell_.column < grid_->FixedCols()) return QAccessible::RowHeader;
  return QAccessible::Cell;
}

QAccessible::State GridCellAccessible::state() const {
  QAccessible::State state;
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  state.readOnly = true;
  // Only result cells can be selected or focused, and focus also needs the grid focused with this
  // cell current.
  const bool result_cell = cell_.row >= grid_->FixedRows() && cell_.column >= grid_->FixedCols();
  state.selectable = result_cell;
  state.focusable = result_cell;
  state.selected = isSelected();
  state.focused = result_cell && grid_->hasFocus() && grid_->CurrentCell() == cell_;
  return state;
}

void* GridCellAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableCellInterface) {
    // The cast hands Qt the pointer to the table-cell base, not to the cell object as a whole.
    return static_cast<QAccessibleTableCellInterface*>(this);
  }
  return nullptr;
}

bool GridCellAccessible::isSelected() const {
  return isValid() && grid_->IsSelected(cell_);
}

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const {
  QList<QAccessibleInterface*> headers;
  auto* grid_table = table() ? table()->tableInterface() : nullptr;
  // Header cells have no headers of their own; each fixed row gives one header for this column.
  if (grid_table == nullptr || cell_.row < grid_->FixedRows()) return headers;
  for (int row = 0; row < grid_->FixedRows(); ++row)
    headers.append(grid_table->cellAt(row, cell_.column));
  return headers;
}

QList<QAccessibleInterface*> GridCellAccessible::rowHeaderCells() const {
  QList<QAccessibleInterface*> headers;
  auto* grid_table = table() ? table()->tableInterface() : nullptr;
  if (grid_table == nullptr || cell_.column < grid_->FixedCols()) return headers;
  // Each fixed column gives one header for this row.
  for (int column = 0; column < grid_->FixedCols(); ++column) {
    headers.append(grid_table->cellAt(cell_.row, column));
  }
  return headers;
}

}  // namespace race
