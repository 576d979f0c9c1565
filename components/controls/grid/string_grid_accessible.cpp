/*
 * Gives every TStringGrid an accessible table whose children are its cells, row by row, the header
 * rows included. A factory installed once with Qt builds the table interface for each grid. cellAt
 * makes each cell's interface the first time it is asked for, registers it with QAccessible and
 * keeps its id in cells_, and the destructor releases those ids. The selection queries scan every
 * cell through the grid's IsSelected, so they always report the grid's current selection.
 */
#include "components/controls/grid/string_grid_accessible.h"

#include "components/controls/grid/grid_cell_accessible.h"
#include "components/controls/grid/string_grid.h"

namespace race {
namespace {

QAccessibleInterface* StringGridAccessibleFactory(const QString& class_name, QObject* object) {
  // Qt asks the factory about every object, so any other class gets nullptr and is left to other
  // factories.
  if (class_name != QLatin1String(TStringGrid::staticMetaObject.className())) return nullptr;
  auto* grid = qobject_cast<TStringGrid*>(object);
  return grid ? new StringGridAccessible(grid) : nullptr;
}

}  // namespace

void InstallStringGridAccessibility() {
  // A function-local static is initialised only once, so the factory is installed a single time
  // however many grids call this.
  [[maybe_unused]] static const bool installed = [] {
    QAccessible::installFactory(StringGridAccessibleFactory);
    return true;
  }();
}

StringGridAccessible::StringGridAccessible(TStringGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {}

StringGridAccessible::~StringGridAccessible() {
  // Each id here was registered by cellAt, so the cell interfaces go with the table that made
  // them.
  for (const auto& [cell, id] : cells_)
    QAccessible::deleteAccessibleInterface(id);
}

TStringGrid* StringGridAccessible::Grid() const {
  return static_cast<TStringGrid*>(widget());
}

int StringGridAccessible::ChildIndex(const TStringGrid& grid, GridCell cell) {
  // Row-major: with ColCount 3, the cell at column 1, row 2 is child 2 * 3 + 1 = 7.
  return cell.row * grid.ColCount() + cell.column;
}

void* StringGridAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* StringGridAccessible::focusChild() const {
  // The table reports a focused cell only while the grid itself has the focus.
  if (!Grid()->hasFocus()) return nullptr;
  const GridCell current = Grid()->CurrentCell();
  return cellAt(current.row, current.column);
}

QAccessibleInterface* StringGridAccessible::childAt(int x, int y) const {
  // x and y are screen coordinates; a point where CellAt finds no cell gives nullptr.
  const auto cell = Grid()->CellAt(Grid()->mapFromGlobal(QPoint(x, y)));
  return cell ? cellAt(cell->row, cell->column) : nullptr;
}

QAccessibleInterface* StringGridAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // The inverse of ChildIndex: with three columns, child 7 is row 7 / 3 = 2, column 7 % 3 = 1.
  return cellAt(index / columnCount(), index % columnCount());
}

int StringGridAccessible::childCount() const {
  return rowCount() * columnCount();
}

int StringGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  // tableCellInterface is not const in Qt, hence the cast; a child that is not one of this table's
  // cells gives -1.
  auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
  if (cell == nullptr || cell->table() != this) return -1;
  return ChildIndex(*Grid(), {cell->columnIndex(), cell->rowIndex()});
}

QAccessibleInterface* StringGridAccessible::cellAt(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
  auto found = cells_.find({row, column});
  // A cell made once is kept, so repeated calls return the same interface and the cell keeps one
  // id for the table's life.
  if (found == cells_.end()) {
    auto* cell = new GridCellAccessible(Grid(), {column, row});
    found = cells_.emplace(std::pair(row, column), QAccessible::registerAccessibleInterface(cell))
                .first;
  }
  return QAccessible::accessibleInterface(found->second);
}

int StringGridAccessible::selectedCellCount() const {
  return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface*> StringGridAccessible::selectedCells() const {
  QList<QAccessibleInterface*> selected;
  for (int row = 0; row < rowCount(); ++row) {
    for (int column = 0; column < columnCount(); ++column) {
      // Every cell is visited on each call, so selectedCellCount builds the whole list just to
      // count it.
      if (Grid()->IsSelected({column, row})) selected.append(cellAt(row, column));
    }
  }
  return selected;
}

// A column is described by its header text, when the grid has a header row.
QString StringGridAccessible::columnDescription(int column) const {
  return Grid()->FixedRows() > 0 ? Grid()->CellText(column, 0) : QString();
}

int StringGridAccessible::columnCount() const {
  return Grid()->ColCount();
}

int StringGridAccessible::rowCount() const {
  return Grid()->RowCount();
}

QList<int> StringGridAccessible::selectedColumns() const {
  QList<int> columns;
  for (int column = 0; column < columnCount(); ++column) {
    if (isColumnSelected(column)) columns.append(column);
  }
  return columns;
}

QList<int> StringGridAccessible::selectedRows() const {
  QList<int> rows;
  for (int row = 0; row < rowCount(); ++row) {
    if (isRowSelected(row)) rows.append(row);
  }
  return rows;
}

bool StringGridAccessible::isColumnSelected(int column) const {
  for (int row = 0; row < rowCount(); ++row) {
    if (!Grid()->IsSelected({column, row})) return false;
  }
  // With no rows the loop finds nothing unselected, so the count check keeps an empty grid from
  // calling every column selected.
  return rowCount() > 0;
}

bool StringGridAccessible::isRowSelected(int row) const {
  for (int column = 0; column < columnCount(); ++column) {
    if (!Grid()->IsSelected({column, row})) return false;
  }
  // Likewise, a grid with no columns has no selected row.
  return columnCount() > 0;
}

}  // namespace race
