// The page's entry into the program: a C function for each thing the page asks, on the one
// WebWindow the page makes at its start. Only connects; the work is in WebWindow and below.
// Texts go in through TextBuffer and come out as NUL-terminated UTF-8 that stays valid until
// the next call of the same function.

#include "web/web_window.h"

#include <emscripten/emscripten.h>

#include <cstddef>

namespace race {
namespace {

// A GridCell's state as the page draws it.
enum CellState : int { kPlain = 0, kSelected = 1, kCurrent = 2 };

constexpr int kKeep = -1;
constexpr int kDomDeltaLine = 1;
constexpr int kDomDeltaPage = 2;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE WebWindow* NewWindow() {
  return new WebWindow();
}

EMSCRIPTEN_KEEPALIVE char* TextBuffer(WebWindow* window, std::size_t size) {
  return window->TextBuffer(size);
}

EMSCRIPTEN_KEEPALIVE void SetHeaders(WebWindow* window) {
  window->SetHeaders();
}

EMSCRIPTEN_KEEPALIVE bool Calculate(WebWindow* window) {
  return window->Calculate();
}

EMSCRIPTEN_KEEPALIVE void ClearResults(WebWindow* window) {
  window->ClearResults();
}

EMSCRIPTEN_KEEPALIVE const char* Cell(WebWindow* window, int column, int row) {
  return window->Cell(column, row).c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ErrorText(WebWindow* window) {
  return window->ErrorText().c_str();
}

EMSCRIPTEN_KEEPALIVE void LoadDecimalMark(WebWindow* window) {
  window->LoadDecimalMark();
}

EMSCRIPTEN_KEEPALIVE const char* DecimalMarkText(WebWindow* window) {
  return window->DecimalMarkText().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ApplicationTitle(WebWindow* window) {
  return window->ApplicationTitle().c_str();
}

EMSCRIPTEN_KEEPALIVE bool GridKeyDown(WebWindow* window, bool ctrl, bool shift) {
  return window->GridKeyDown(ctrl, shift);
}

// A WheelEvent's deltaY, positive towards the user, in pixels, lines or pages (deltaMode 0, 1,
// 2). A browser's notch is 120 pixels or 3 lines; a page counts as a notch.
EMSCRIPTEN_KEEPALIVE void GridWheel(WebWindow* window, double delta_y, int delta_mode) {
  constexpr double kUnitsPerLine = 40;
  const double units = delta_mode == kDomDeltaLine   ? delta_y * kUnitsPerLine
                       : delta_mode == kDomDeltaPage ? delta_y * kWheelNotch
                                                     : delta_y;
  window->GridWheel(-units);
}

// A left press on a cell; with Shift only the anchor goes there. Outside the result cells
// nothing moves.
EMSCRIPTEN_KEEPALIVE void GridPress(WebWindow* window, int column, int row, bool shift) {
  GridSelection& selection = window->Selection();
  if (shift) {
    selection.MoveAnchor({column, row});
  } else {
    selection.Press({column, row});
  }
}

// The pointer of a drag: the anchor takes its column and row, or keeps its own along an axis
// given as kKeep, where the pointer is beyond the cells.
EMSCRIPTEN_KEEPALIVE void GridDragTo(WebWindow* window, int column, int row) {
  GridSelection& selection = window->Selection();
  GridCell target = selection.Anchor();
  if (column != kKeep) target.column = column;
  if (row != kKeep) target.row = row;
  selection.MoveAnchor(target);
}

// One tick of the drag timer while the pointer is beyond the cells: -1, 0 or 1 along each axis.
EMSCRIPTEN_KEEPALIVE void GridStepAnchor(WebWindow* window, int column_step, int row_step) {
  window->Selection().StepAnchor(column_step, row_step);
}

EMSCRIPTEN_KEEPALIVE int GridCurrentColumn(WebWindow* window) {
  return window->Selection().Current().column;
}

EMSCRIPTEN_KEEPALIVE int GridCurrentRow(WebWindow* window) {
  return window->Selection().Current().row;
}

EMSCRIPTEN_KEEPALIVE int GridCellState(WebWindow* window, int column, int row) {
  const GridSelection& selection = window->Selection();
  const GridCell cell{column, row};
  if (!selection.IsResultCell(cell)) return kPlain;
  if (cell == selection.Current()) return kCurrent;
  return selection.Contains(cell) ? kSelected : kPlain;
}

EMSCRIPTEN_KEEPALIVE const char* SelectedText(WebWindow* window) {
  return window->SelectedText().c_str();
}

}  // extern "C"

}  // namespace race
