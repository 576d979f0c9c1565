#pragma once
// One cell of a TStringGrid as assistive technology reads it: its shown text as the name, its
// place, and whether it is selected or the focused current cell. Owned by the grid's
// StringGridAccessible, which creates the cells as they are asked for.

#include "rules/grid_selection.h"

#include <QAccessibleInterface>
#include <QPointer>

namespace race {

class TStringGrid;

class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  GridCellAccessible(TStringGrid* grid, GridCell cell);

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  // The cells are read-only: their texts change only through the window's commands.
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return cell_.column; }
  int rowIndex() const override { return cell_.row; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<TStringGrid> grid_;
  GridCell cell_;
};

}  // namespace race
