#pragma once
// The result grid: a read-only table of text cells with fixed header rows, drawn in the
// classic look, whose texts come from a cell source read at every paint.
//
// It keeps no texts of its own: CellChanged only marks the written cell, so every cell that
// one command writes is drawn by the one paint that follows when control returns to the loop.
// The user moves a current cell and selects a rectangle of result cells, and copies the
// selection with the platform's copy key (Ctrl+C), by the grid's rules in rules/ (selection,
// click count, drag, wheel, selected text), which this widget only feeds and paints: it counts
// a double-click's presses there by the desktop's double-click time and distance, and leaves
// the toolkit's own double-click event no say. Nothing it does can fail, and it handles no
// Tab, Enter
// or typed character, which the window's dialog keys receive instead. While it has the focus
// the wheel moves its current cell wherever the pointer is over its window, as the focused
// control takes the wheel on the desktop the program comes from.
//
// Geometry, in pixels inside the 2-pixel sunken edge: column c starts after the widths of the
// columns before it plus one line each (ColWidths 69, 109, 114 put lines at x = 69, 179, 294),
// rows are DefaultRowHeight high plus one line (lines at y = 24, 49, ..., 199). The widths,
// heights and line width never scale with the window; the strip right of and below the cells
// shows Color.

#include "components/look/classic_colors.h"
#include "components/stored/persistent.h"
#include "core/cell_source.h"
#include "rules/click_count.h"
#include "rules/grid_drag.h"
#include "rules/grid_selection.h"
#include "rules/grid_wheel.h"

#include <QAccessible>
#include <QBasicTimer>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace race {

class TStringGrid : public QWidget, public TPersistent, public TCellViewer {
  Q_OBJECT

 public:
  explicit TStringGrid(QWidget* parent = nullptr);

  // The table must outlive the grid or be replaced by nullptr before it goes.
  void SetTable(const TCellSource* table);

  // ColCount, RowCount, FixedCols, FixedRows, DefaultColWidth, DefaultRowHeight, GridLineWidth,
  // ColWidths, Color and Options (the default lines and range selection only).
  void SetStoredProperty(const QString& name, const StoredValue& value) override;

  void CellChanged(int column, int row) override;

  int ColCount() const { return column_count_; }
  int RowCount() const { return row_count_; }
  int FixedCols() const { return fixed_columns_; }
  int FixedRows() const { return fixed_rows_; }

  // The text that cell (column, row) shows; empty where the table has no such cell.
  QString CellText(int column, int row) const;
  // The cell's rectangle in widget pixels, without its lines.
  QRect CellRect(int column, int row) const;
  std::optional<GridCell> CellAt(QPoint widget_point) const;

  GridCell CurrentCell() const { return selection_.Current(); }
  GridCell AnchorCell() const { return selection_.Anchor(); }
  bool IsSelected(GridCell cell) const;
  // What Ctrl+C copies (rules/selected_text.h).
  QString SelectedText() const;

  // The control its window last made active, whether or not that window has the system focus.
  bool IsActiveControl() const;

  // One tick of the drag timer: while a drag holds the pointer outside the cells, the selection
  // grows by one cell towards it.
  void GrowSelectionTowardsPointer();
  bool IsDragTimerRunning() const { return drag_timer_.isActive(); }
  // Ends a drag at once, the selection staying as it is: a box that takes the mouse away
  // leaves no timer running behind it.
  void CancelDrag();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetColumnCount(int count);
  void SetRowCount(int count);
  void SetFixedColumns(int count);
  void SetFixedRows(int count);
  void SetColumnWidths(const QList<std::int64_t>& widths);
  void ReshapeSelection();

  QRect ClientRect() const;
  int ColumnLeft(int column) const;  // from the client's left edge
  int RowTop(int row) const;         // from the client's top edge
  std::optional<int> ColumnAt(int client_x) const;
  std::optional<int> RowAt(int client_y) const;
  GridPlace PlaceOf(QPoint widget_point) const;

  void DrawCell(QPainter& p, GridCell cell) const;
  void DrawLines(QPainter& p) const;

  void TakeFocusFromPress();
  void Pressed(const QMouseEvent& event);
  void FollowPointer();
  void SelectionMoved(GridCell old_current);
  void AnnounceCell(GridCell cell, QAccessible::Event type);

  const TCellSource* table_ = nullptr;
  int column_count_ = 5;
  int row_count_ = 5;
  int fixed_columns_ = 1;
  int fixed_rows_ = 1;
  int default_column_width_ = 64;
  int row_height_ = 24;
  int line_width_ = 1;
  std::vector<int> column_widths_;
  TColor color_ = TColor::clWindow;
  TColor fixed_color_ = TColor::clBtnFace;

  GridSelection selection_;
  ClickCount clicks_;
  GridDrag drag_;
  QPoint pointer_;  // widget pixels, while dragging
  QBasicTimer drag_timer_;
  GridWheel wheel_;
};

}  // namespace race
