#pragma once
// Everything of the page's window that is not drawing: the radius table behind the grid, the
// grid's current cell and selection, and the error box's text. The page forwards clicks and
// keys here and reads every cell, error text and selection back; it computes nothing itself.
//
// Texts come in through one buffer: the page writes the UTF-8 bytes of Edit1's text (or of the
// browser's decimal separator, or of the page's path) into TextBuffer(size) and then calls the
// operation that reads it. Example: Calculate() with the text "abc" leaves the cells as they
// were and returns false, and ErrorText() is "'abc' is not a valid floating point value."

#include "components/controls/grid/grid_selection.h"
#include "core/radius_table.h"

#include <cstddef>
#include <string>

namespace race {

inline constexpr int kWheelNotch = 120;

class WebWindow {
 public:
  // The grid's current cell and anchor on (0, 1); every cell empty until SetHeaders.
  WebWindow();

  char* TextBuffer(std::size_t size);

  void SetHeaders() { table_.SetHeaders(); }
  // Calculate with the buffer's text. False when it raised: the cells written before the
  // error keep their texts and ErrorText() holds the box's text, its full stop added.
  bool Calculate();
  void ClearResults() { table_.ClearResults(); }
  // The mark from the buffer's separator, "." when it could be misread (PageLocaleQuery).
  void LoadDecimalMark();
  // The mark in force, as the keypad's decimal key types it.
  const std::string& DecimalMarkText() const { return mark_text_; }
  // The application title of the buffer's path: "/srv/RACE.HTML" gives "Race".
  const std::string& ApplicationTitle();

  const std::string& Cell(int column, int row) const { return table_.Cell(column, row); }
  const std::string& ErrorText() const { return error_text_; }

  GridSelection& Selection() { return selection_; }
  const GridSelection& Selection() const { return selection_; }
  // A navigation key named as the browser names it ("ArrowDown", "PageUp" ...) in the buffer:
  // false for any other key. Ctrl and Shift as GridSelection::Navigate takes them.
  bool GridKeyDown(bool ctrl, bool shift);
  // A turn of the wheel in wheel units, kWheelNotch a notch, positive away from the user: the
  // current cell moves a row up per whole notch; the rest is kept for the next turn.
  void GridWheel(double units);
  // The selected cells as the clipboard gets them: TAB between cells, a line feed after each
  // row. Valid until the next call.
  const std::string& SelectedText();

 private:
  TRadiusTable table_;
  GridSelection selection_;
  std::string text_;
  std::string error_text_;
  std::string title_;
  std::string mark_text_;
  std::string selected_text_;
  double wheel_remainder_ = 0;
};

}  // namespace race
