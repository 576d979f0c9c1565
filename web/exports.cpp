// The page's entry into the program: a C function for each thing the page asks, on the one
// WebWindow the page makes at its start. Only connects: every rule is in WebWindow and below,
// where the native tests reach it. Texts go in through TextBuffer and come out as
// NUL-terminated UTF-8 that stays valid until the next call of the same function; the numbers
// that come out are named by PageCodes.

#include "web/page_codes.h"
#include "web/web_window.h"

#include <emscripten/emscripten.h>

#include <cstddef>

namespace race {

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* PageCodes() {
  return PageCodesJson();
}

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

EMSCRIPTEN_KEEPALIVE const char* CellTexts(WebWindow* window) {
  return window->CellTexts().c_str();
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

EMSCRIPTEN_KEEPALIVE bool GridKeyDown(WebWindow* window, bool shift, bool ctrl, bool alt,
                                      bool meta) {
  return window->GridKeyDown({shift, ctrl, alt, meta});
}

EMSCRIPTEN_KEEPALIVE void GridWheel(WebWindow* window, double wheel_delta_y, double delta_y,
                                    int delta_mode) {
  window->TurnGridWheel({wheel_delta_y, delta_y, static_cast<DomDeltaMode>(delta_mode)});
}

EMSCRIPTEN_KEEPALIVE bool GridPress(WebWindow* window, int column, int row, bool shift, int button,
                                    double time_ms, double x, double y) {
  return window->GridPress({column, row}, shift, {time_ms, x, y, button});
}

EMSCRIPTEN_KEEPALIVE bool GridDragTo(WebWindow* window, int column, int row) {
  return window->GridDragTo({column, row});
}

EMSCRIPTEN_KEEPALIVE void GridStep(WebWindow* window, int column, int row) {
  window->GridStep({column, row});
}

EMSCRIPTEN_KEEPALIVE void GridEndDrag(WebWindow* window) {
  window->GridEndDrag();
}

EMSCRIPTEN_KEEPALIVE int GridCurrentColumn(WebWindow* window) {
  return window->Selection().Current().column;
}

EMSCRIPTEN_KEEPALIVE int GridCurrentRow(WebWindow* window) {
  return window->Selection().Current().row;
}

EMSCRIPTEN_KEEPALIVE int GridCellState(WebWindow* window, int column, int row) {
  return static_cast<int>(window->GridCellState({column, row}));
}

EMSCRIPTEN_KEEPALIVE const char* SelectedText(WebWindow* window) {
  return window->SelectedText().c_str();
}

EMSCRIPTEN_KEEPALIVE void AddDialogButton(WebWindow* window) {
  window->AddDialogButton();
}

// The answer's action; DialogKeyButton gives its button.
EMSCRIPTEN_KEEPALIVE int DialogKeyDown(WebWindow* window, bool shift, bool ctrl, bool alt,
                                       bool meta, bool on_button, bool takes_characters) {
  return static_cast<int>(
      window->DialogKeyDown({shift, ctrl, alt, meta}, {on_button, takes_characters}).action);
}

EMSCRIPTEN_KEEPALIVE int DialogKeyButton(WebWindow* window) {
  return window->DialogKeyAnswer().button;
}

EMSCRIPTEN_KEEPALIVE const char* SingleLineText(WebWindow* window) {
  return window->SingleLineText().c_str();
}

}  // extern "C"

}  // namespace race
