/*
 * TStringGrid is a read-only grid that draws cells read from a TCellSource set by SetTable.
 * Selection, key navigation, drag, clicks and wheel are left to the rule objects selection_,
 * drag_, clicks_ and wheel_. The widget turns Qt events into their inputs, and after any move
 * SelectionMoved repaints and notifies assistive technology. Cells lie inside a 2-pixel edge, with
 * columns of their own widths and rows of one height, each followed by a line of GridLineWidth.
 * Every setter checks the fixed counts against the counts at the moment it is called, so stored
 * properties must arrive in an order that keeps FixedCols below ColCount and FixedRows below
 * RowCount.
 */
#include "components/controls/grid/string_grid.h"

#include "components/controls/grid/cancel_mode.h"
#include "components/controls/grid/string_grid_accessible.h"
#include "components/keyboard/key_modifiers.h"
#include "components/keyboard/latin_letter.h"
#include "components/look/classic_painter.h"
#include "components/stored/stored_property.h"
#include "core/errors.h"
#include "rules/selected_text.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>
#include <QStyleHints>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <numeric>
#include <string_view>

namespace race {
namespace {

constexpr int kEdgeWidth = 2;             // the sunken edge of BorderStyle bsSingle
constexpr int kTextInset = 2;             // from the cell's left and top edges
constexpr int kMaxGridDimension = 10000;  // keeps every pixel sum far inside int

// For example "TStringGrid.ColCount: must exceed FixedCols".
[[noreturn]] void ThrowBadProperty(const QString& name, const char* why) {
  throw Exception("TStringGrid." + name.toStdString() + ": " + why);
}

int IntegerProperty(const QString& name, const StoredValue& value, int minimum) {
  const std::int64_t number = StoredAs<std::int64_t>(name, value);
  // At the limit, 10000 columns 10000 wide with 10000-pixel lines sum to 2e8, well under int's
  // 2.1e9.
  if (number < minimum || number > kMaxGridDimension) ThrowBadProperty(name, "out of range");
  return static_cast<int>(number);
}

// Options must equal exactly this set: an option added or left out throws.
const QSet<QString>& DefaultOptions() {
  static const QSet<QString> kDefault = {"goFixedVertLine", "goFixedHorzLine", "goVertLine",
                                         "goHorzLine", "goRangeSelect"};
  return kDefault;
}

// The place of a client coordinate along one axis (rules/grid_drag.h): the column or row at
// it, or the side of the cells it is on.
int PlaceAlong(std::optional<int> index, int client, int count) {
  if (index) return *index;
  // A coordinate outside the cells gives -1 before the first and count after the last; with 5
  // columns, x -3 gives -1.
  return client < 0 ? -1 : count;
}

// Keys with no meaning in the grid give nullopt and are passed on.
std::optional<GridKey> GridKeyOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return GridKey::kLeft;
    case Qt::Key_Right:
      return GridKey::kRight;
    case Qt::Key_Up:
      return GridKey::kUp;
    case Qt::Key_Down:
      return GridKey::kDown;
    case Qt::Key_Home:
      return GridKey::kHome;
    case Qt::Key_End:
      return GridKey::kEnd;
    case Qt::Key_PageUp:
      return GridKey::kPageUp;
    case Qt::Key_PageDown:
      return GridKey::kPageDown;
    default:
      return std::nullopt;
  }
}

}  // namespace

TStringGrid::TStringGrid(QWidget* parent)
    : QWidget(parent), column_widths_(column_count_, default_column_width_) {
  InstallStringGridAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  ReshapeSelection();
}

void TStringGrid::SetTable(const TCellSource* table) {
  // The same pointer repaints nothing; a change inside the table reaches the grid through
  // CellChanged.
  if (table_ == table) return;
  table_ = table;
  update();
}

void TStringGrid::SetStoredProperty(const QString& name, const StoredValue& value) {
  if (name == "ColCount") {
    SetColumnCount(IntegerProperty(name, value, 1));
  } else if (name == "RowCount") {
    SetRowCount(IntegerProperty(name, value, 1));
  } else if (name == "FixedCols") {
    SetFixedColumns(IntegerProperty(name, value, 0));
  } else if (name == "FixedRows") {
    SetFixedRows(IntegerProperty(name, value, 0));
  } else if (name == "DefaultColWidth") {
    default_column_width_ = IntegerProperty(name, value, 0);
    // Every column is reset, so a ColWidths stored before DefaultColWidth is overwritten.
    std::fill(column_widths_.begin(), column_widths_.end(), default_column_width_);
  } else if (name == "DefaultRowHeight") {
    row_height_ = IntegerProperty(name, value, 0);
  } else if (name == "GridLineWidth") {
    line_width_ = IntegerProperty(name, value, 0);
  } else if (name == "ColWidths") {
    SetColumnWidths(StoredAs<QList<std::int64_t>>(name, value));
  } else if (name == "Color") {
    const auto color = ColorFromName(StoredAs<Identifier>(name, value).name);
    if (!color) ThrowBadProperty(name, "unknown colour");
    color_ = *color;
  } else if (name == "Options") {
    const QStringList& options = StoredAs<IdentifierSet>(name, value).names;
    const QSet<QString> chosen(options.begin(), options.end());
    // As sets they compare without regard to order or repeats.
    if (chosen != DefaultOptions())
      ThrowBadProperty(name, "only the default options are supported");
  } else {
    ThrowNoSuchProperty(name);
  }
  // Only an accepted property gets here, since a throw skips the repaint.
  update();
}

void TStringGrid::SetColumnCount(int count) {
  // With FixedCols 2, ColCount 2 throws and ColCount 3 is accepted.
  if (count <= fixed_columns_) ThrowBadProperty("ColCount", "must exceed FixedCols");
  column_count_ = count;
  // New columns get the default width; shrinking drops the trailing widths.
  column_widths_.resize(count, default_column_width_);
  ReshapeSelection();
}

void TStringGrid::SetRowCount(int count) {
  if (count <= fixed_rows_) ThrowBadProperty("RowCount", "must exceed FixedRows");
  row_count_ = count;
  ReshapeSelection();
}

void TStringGrid::SetFixedColumns(int count) {
  if (count >= column_count_) ThrowBadProperty("FixedCols", "must be less than ColCount");
  fixed_columns_ = count;
  ReshapeSelection();
}

void TStringGrid::SetFixedRows(int count) {
  if (count >= row_count_) ThrowBadProperty("FixedRows", "must be less than RowCount");
  fixed_rows_ = count;
  ReshapeSelection();
}

void TStringGrid::SetColumnWidths(const QList<std::int64_t>& widths) {
  // With fewer widths than columns, the remaining columns keep their widths.
  if (widths.size() > column_count_) ThrowBadProperty("ColWidths", "more widths than columns");
  for (qsizetype i = 0; i < widths.size(); ++i) {
    if (widths[i] < 0 || widths[i] > kMaxGridDimension)
      ThrowBadProperty("ColWidths", "out of range");
    column_widths_[i] = static_cast<int>(widths[i]);
  }
}

void TStringGrid::ReshapeSelection() {
  // The selection rule keeps its own copy of the counts, so every count change must reach it.
  selection_.Reshape(column_count_, row_count_, fixed_columns_, fixed_rows_);
}

void TStringGrid::CellChanged(int column, int row) {
  // Notices for cells outside the grid are ignored.
  if (column < 0 || column >= column_count_ || row < 0 || row >= row_count_) return;
  update(CellRect(column, row));
  AnnounceCell({column, row}, QAccessible::NameChanged);
}

QString TStringGrid::CellText(int column, int row) const {
  // A grid larger than its table shows the cells beyond the table empty.
  if (table_ == nullptr || column < 0 || column >= table_->ColCount() || row < 0 ||
      row >= table_->RowCount()) {
    return {};
  }
  const std::string_view text = table_->Cell(column, row);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool TStringGrid::IsSelected(GridCell cell) const {
  // Fixed cells never count as selected.
  return selection_.IsResultCell(cell) && selection_.Contains(cell);
}

QString TStringGrid::SelectedText() const {
  return QString::fromStdString(race::SelectedText(selection_, table_));
}

bool TStringGrid::IsActiveControl() const {
  // The window's focus widget stays set while another window is active, so the current cell keeps
  // its focus look then.
  return window()->focusWidget() == this;
}

// ---- Geometry ----

QRect TStringGrid::ClientRect() const {
  return rect().adjusted(kEdgeWidth, kEdgeWidth, -kEdgeWidth, -kEdgeWidth);
}

int TStringGrid::ColumnLeft(int column) const {
  // Widths 64 and 64 with 1-pixel lines put column 2 at 128 + 2 = 130.
  return std::accumulate(column_widths_.begin(), column_widths_.begin() + column, 0) +
         column * line_width_;
}

int TStringGrid::RowTop(int row) const {
  // Height 24 with 1-pixel lines puts row 3 at 75.
  return row * (row_height_ + line_width_);
}

QRect TStringGrid::CellRect(int column, int row) const {
  // The column must lie in 0..ColCount-1, since column_widths_ is indexed without a check.
  return QRect(kEdgeWidth + ColumnLeft(column), kEdgeWidth + RowTop(row), column_widths_[column],
               row_height_);
}

// A line belongs to the cell before it, so a press on it hits that cell.
std::optional<int> TStringGrid::ColumnAt(int client_x) const {
  if (client_x < 0) return std::nullopt;
  for (int column = 0, left = 0; column < column_count_; ++column) {
    left += column_widths_[column] + line_width_;
    // With width 64 and 1-pixel lines, x 64 (the line) hits column 0 and x 65 hits column 1.
    if (client_x < left) return column;
  }
  return std::nullopt;
}

std::optional<int> TStringGrid::RowAt(int client_y) const {
  if (client_y < 0) return std::nullopt;
  // Height 24 with 1-pixel lines puts y 50 in row 50/25 = 2.
  const int row = client_y / (row_height_ + line_width_);
  return row < row_count_ ? std::optional<int>(row) : std::nullopt;
}

std::optional<GridCell> TStringGrid::CellAt(QPoint widget_point) const {
  const QPoint client = widget_point - ClientRect().topLeft();
  // A point on the edge or outside it hits no cell, unlike PlaceOf.
  if (!ClientRect().contains(widget_point)) return std::nullopt;
  const auto column = ColumnAt(client.x());
  const auto row = RowAt(client.y());
  if (!column || !row) return std::nullopt;
  return GridCell{*column, *row};
}

GridPlace TStringGrid::PlaceOf(QPoint widget_point) const {
  const QPoint client = widget_point - ClientRect().topLeft();
  // Not bounded by the client area, so a drag past any side gets -1 or the count along that axis.
  return {PlaceAlong(ColumnAt(client.x()), client.x(), column_count_),
          PlaceAlong(RowAt(client.y()), client.y(), row_count_)};
}

// ---- Painting ----

void TStringGrid::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Drawing is clipped to the repainted region inside the edge.
  const QRect client = DrawSunkenEdge(p, rect(), palette());
  p.setClipRegion(event->region() & client);
  p.fillRect(client, ColorOf(color_, palette()));
  for (int row = 0; row < row_count_; ++row) {
    for (int column = 0; column < column_count_; ++column) {
      // Only cells meeting the repainted region are drawn again.
      if (event->region().intersects(CellRect(column, row))) DrawCell(p, {column, row});
    }
  }
  DrawLines(p);
}

void TStringGrid::DrawCell(QPainter& p, GridCell cell) const {
  const QRect r = CellRect(cell.column, cell.row);
  const bool fixed = !selection_.IsResultCell(cell);
  const CellState state = selection_.StateOf(cell);
  const bool focused = state == CellState::kCurrent && IsActiveControl();
  // The current cell of a grid without focus is drawn highlighted like the selection; with focus
  // it keeps its plain background and gets the focus rectangle.
  const bool selected = !focused && state != CellState::kPlain;

  const TColor background = fixed ? fixed_color_ : selected ? TColor::clHighlight : color_;
  p.fillRect(r, ColorOf(background, palette()));
  if (fixed) DrawRaisedCellEdge(p, r, palette());

  p.setPen(ColorOf(selected ? TColor::clHighlightText : TColor::clWindowText, palette()));
  p.setFont(font());
  p.drawText(r.adjusted(kTextInset, kTextInset, 0, 0),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, CellText(cell.column, cell.row));

  if (focused) DrawFocusRect(p, r);
}

// Each cell draws the line right of it (down through the crossing below) and the line under
// it; the lines of fixed cells are black, those of result cells silver, or gray on a silver grid.
void TStringGrid::DrawLines(QPainter& p) const {
  // A width of 0 draws no lines.
  if (line_width_ <= 0) return;
  const QColor fixed_line = ColorOf(TColor::clBlack, palette());
  const QColor result_line =
      ColorOf(color_ == TColor::clSilver ? TColor::clGray : TColor::clSilver, palette());
  for (int row = 0; row < row_count_; ++row) {
    for (int column = 0; column < column_count_; ++column) {
      const QRect r = CellRect(column, row);
      const QColor& line = selection_.IsResultCell({column, row}) ? result_line : fixed_line;
      // The vertical line reaches line_width_ further down so that the crossing below the cell is
      // filled.
      p.fillRect(QRect(r.right() + 1, r.top(), line_width_, r.height() + line_width_), line);
      p.fillRect(QRect(r.left(), r.bottom() + 1, r.width(), line_width_), line);
    }
  }
}

// ---- Keyboard, mouse and wheel ----

namespace {

// Ctrl+C by the C key under any layout: under a Russian one the key types "с".
bool IsCopy(const QKeyEvent& event) {
  // Keypad and Meta are masked out, so only Shift, Ctrl and Alt decide.
  const Qt::KeyboardModifiers modifiers =
      event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  return event.matches(QKeySequence::Copy) ||
         (modifiers == Qt::ControlModifier && ShortcutLetterOf(event) == 'C');
}

}  // namespace

void TStringGrid::keyPressEvent(QKeyEvent* event) {
  if (IsCopy(*event)) {
    QGuiApplication::clipboard()->setText(SelectedText());
    return;
  }
  const KeyModifiers modifiers = KeyModifiersOf(*event);
  const auto key = GridKeyOf(event->key());
  if (!key || !GridTakesKey(modifiers)) {
    QWidget::keyPressEvent(event);  // not ours: the window's dialog keys get it
    return;
  }
  // Kept so that SelectionMoved can tell whether the current cell changed.
  const GridCell old_current = selection_.Current();
  if (selection_.Navigate(*key, modifiers.ctrl, modifiers.shift)) SelectionMoved(old_current);
}

void TStringGrid::TakeFocusFromPress() {
  // A grid without click focus leaves the focus where it is.
  if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
  Pressed(*event);
}

// The toolkit's name for the second press of what it counts as a double-click: a press like
// any other here, which the rules count themselves.
void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  Pressed(*event);
}

void TStringGrid::Pressed(const QMouseEvent& event) {
  TakeFocusFromPress();
  // Read at every press: the desktop's settings may change while the window is open.
  const QStyleHints& hints = *QGuiApplication::styleHints();
  // The interval is in milliseconds and the distance in pixels.
  clicks_.SetSpan({static_cast<double>(hints.mouseDoubleClickInterval()),
                   static_cast<double>(hints.mouseDoubleClickDistance())});
  const QPointF where = event.globalPosition();
  // Every button's press is counted, before the left-button test, so the rules see every press.
  const int click = clicks_.Press({static_cast<double>(event.timestamp()), where.x(), where.y(),
                                   static_cast<int>(event.button())});
  // Only the left button selects.
  if (event.button() != Qt::LeftButton) return;
  const auto cell = CellAt(event.position().toPoint());
  if (!cell) return;
  const GridCell old_current = selection_.Current();
  // Shift extends the selection; the click count lets the drag rule treat repeated presses.
  const bool moved = drag_.Press(selection_, *cell, event.modifiers() & Qt::ShiftModifier, click);
  // Kept for the timer's steps, which get no position of their own.
  pointer_ = event.position().toPoint();
  if (moved) SelectionMoved(old_current);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
  // Moves with no drag under way change nothing.
  if (!drag_.Dragging()) return;
  pointer_ = event->position().toPoint();
  FollowPointer();
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Releasing another button leaves a drag running.
  CancelDrag();
}

void TStringGrid::CancelDrag() {
  drag_.End();
  drag_timer_.stop();
}

void TStringGrid::FollowPointer() {
  const GridPlace place = PlaceOf(pointer_);
  const GridCell old_current = selection_.Current();
  if (drag_.MoveTo(selection_, place)) SelectionMoved(old_current);

  const bool beyond = GridDrag::Beyond(selection_, place);
  // The pointer may rest outside the cells and send no moves, so the timer keeps the selection
  // growing.
  if (beyond && !drag_timer_.isActive()) drag_timer_.start(kDragIntervalMs, this);
  // Back over the cells, the steps stop.
  if (!beyond) drag_timer_.stop();
}

void TStringGrid::GrowSelectionTowardsPointer() {
  const GridCell old_current = selection_.Current();
  if (drag_.Step(selection_, PlaceOf(pointer_))) SelectionMoved(old_current);
}

void TStringGrid::timerEvent(QTimerEvent* event) {
  // Other timers go to the base class.
  if (event->timerId() == drag_timer_.timerId()) {
    GrowSelectionTowardsPointer();
  } else {
    QWidget::timerEvent(event);
  }
}

bool TStringGrid::event(QEvent* event) {
  // The notice from CancelModes ends the drag and its timer, and is taken as handled.
  if (event->type() == CancelModeEvent()) {
    CancelDrag();
    return true;
  }
  return QWidget::event(event);
}

// Installed while the grid has the focus: a wheel turned over another widget of the window
// comes here instead.
bool TStringGrid::eventFilter(QObject* watched, QEvent* event) {
  // Wheel events sent to the grid itself pass through; otherwise the sendEvent below would come
  // back into this filter. Other windows' wheels are left alone.
  if (event->type() != QEvent::Wheel || watched == this || !watched->isWidgetType() ||
      static_cast<QWidget*>(watched)->window() != window()) {
    return false;
  }
  // wheelEvent handles the event, and returning true keeps it from its first target.
  QCoreApplication::sendEvent(this, event);
  return true;
}

void TStringGrid::wheelEvent(QWheelEvent* event) {
  // Ignored, the wheel goes on to the parents.
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  const GridCell old_current = selection_.Current();
  // Qt gives angleDelta in eighths of a degree, commonly 120 per notch.
  if (wheel_.Turn(selection_, event->angleDelta().y())) SelectionMoved(old_current);
}

// ---- Focus and change notices ----

void TStringGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The filter is removed again on focus out, so only the focused grid draws in the window's
  // wheels.
  qApp->installEventFilter(this);
  // A full repaint switches the current cell between the highlight and the focus rectangle.
  update();
  AnnounceCell(selection_.Current(), QAccessible::Focus);
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  qApp->removeEventFilter(this);
  update();
}

void TStringGrid::SelectionMoved(GridCell old_current) {
  update();
  // Focus is announced only for a new current cell in a focused grid, but a selection change is
  // announced every time.
  if (selection_.Current() != old_current && hasFocus()) {
    AnnounceCell(selection_.Current(), QAccessible::Focus);
  }
  QAccessibleEvent selection_event(this, QAccessible::SelectionWithin);
  QAccessible::updateAccessibility(&selection_event);
}

// Qt drops these at once while no assistive technology listens.
void TStringGrid::AnnounceCell(GridCell cell, QAccessible::Event type) {
  QAccessibleEvent event(this, type);
  // ChildIndex gives the position that StringGridAccessible uses for this cell.
  event.setChild(StringGridAccessible::ChildIndex(*this, cell));
  QAccessible::updateAccessibility(&event);
}

}  // namespace race
