#pragma once
// What assistive technology reads of a TStringGrid: a table whose children are its cells,
// row by row (child index = row * ColCount + column), the header row included, each cell's
// name being the text it shows. The grid is read-only, so nothing here changes it.

#include "rules/grid_selection.h"

#include <QAccessibleWidget>
#include <QList>

#include <map>
#include <utility>

namespace race {

class TStringGrid;

// Registers the factory that gives every TStringGrid this interface; later calls do nothing.
void InstallStringGridAccessibility();

class StringGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit StringGridAccessible(TStringGrid* grid);
  ~StringGridAccessible() override;

  static int ChildIndex(const TStringGrid& grid, GridCell cell);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessibleInterface* focusChild() const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override;
  QList<int> selectedRows() const override;
  bool isColumnSelected(int column) const override;
  bool isRowSelected(int row) const override;
  // The selection is the user's alone: no assistive tool moves it.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // The cells are fixed for the grid's life: there is no model to change.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  TStringGrid* Grid() const;

  mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;  // (row, column) -> cell
};

}  // namespace race
