#pragma once
// Everything of the page's window that is not drawing: the radius table behind the grid, the
// grid's current cell and selection, the error box's text and the dialog keys. The page
// forwards clicks, keys and the wheel here as the browser names them, and reads every cell,
// error text, selection and answer back; it decides nothing itself. The rules are those of
// rules/, which the desktop's controls follow too.
//
// Texts come in through one buffer: the page writes the UTF-8 bytes of Edit1's text (or of the
// browser's decimal separator, the page's path, a key's name) into TextBuffer(size) and then
// calls the operation that reads it. Example: Calculate() with the text "abc" leaves the cells
// as they were and returns false, and ErrorText() is "'abc' is not a valid floating point
// value."

#include "core/radius_table.h"
#include "rules/click_count.h"
#include "rules/dialog_keys.h"
#include "rules/grid_drag.h"
#include "rules/grid_selection.h"
#include "rules/grid_wheel.h"
#include "rules/key_modifiers.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace race {

// A WheelEvent's deltaMode.
enum class DomDeltaMode { kPixel = 0, kLine = 1, kPage = 2 };

// A WheelEvent's vertical turn: the legacy wheelDeltaY, positive away from the user (0 where the
// page has none to give), and deltaY, positive towards the user, in its deltaMode's units.
struct DomWheel {
  double wheel_delta_y;
  double delta_y;
  DomDeltaMode mode;
};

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
  // The mark from the buffer's separator, "." when it could be misread (LoadDecimalMark).
  void LoadDecimalMark();
  // The mark in force, as the keypad's decimal key types it.
  const std::string& DecimalMarkText() const { return mark_text_; }
  // The title of the buffer's path (PageTitle): "/srv/RACE.HTML" gives "Race", "/srv/" "race".
  const std::string& ApplicationTitle();

  std::string_view Cell(int column, int row) const { return table_.Cell(column, row); }
  // Every cell's text at once, for the page's repaint: TableText (rules/selected_text.h).
  // Valid until the next call.
  const std::string& CellTexts();
  const std::string& ErrorText() const { return error_text_; }

  const GridSelection& Selection() const { return selection_; }
  // A navigation key named as the browser names it ("ArrowDown", "PageUp" ...) in the buffer:
  // false for any other key, and for a key that the grid does not take with these modifiers
  // (GridTakesKey). Ctrl and Shift as GridSelection::Navigate takes them.
  bool GridKeyDown(KeyModifiers modifiers);
  // A notch's deltaY differs with the system and the browser's settings (100 or 120 pixels, 3
  // or 6 lines), its wheelDeltaY does not: 120, the desktop's own units. Without it a notch is
  // 100 pixels or 3 lines, and a page counts as a notch.
  void TurnGridWheel(DomWheel wheel);
  // A press of any button on the grid, on `cell` (-1, -1 where it is on no cell): the browsers
  // count no clicks on pointerdown, so every press is counted here (rules/click_count.h, with
  // its default time and reach, which a page cannot read from the desktop) and a left one
  // goes on to GridDrag::Press. True when a drag begins, whose pointer the page then follows.
  bool GridPress(GridCell cell, bool shift, const MousePress& press);
  // The pointer of a drag at a place (GridDrag). True while it is beyond the result cells,
  // where the page's timer calls GridStep.
  bool GridDragTo(GridPlace place);
  void GridStep(GridPlace place) { drag_.Step(selection_, place); }
  void GridEndDrag() { drag_.End(); }
  CellState GridCellState(GridCell cell) const { return selection_.StateOf(cell); }
  // What Ctrl+C copies. Valid until the next call.
  const std::string& SelectedText();

  // The window's next button in the dialog keys' order, its accelerator in the buffer (empty
  // for none).
  void AddDialogButton();
  // A key named as the browser names it in the buffer, after the focused control has had its
  // turn. kPressButton's button counts in the order of AddDialogButton.
  const DialogAnswer& DialogKeyDown(KeyModifiers modifiers, DialogFocus focus);
  const DialogAnswer& DialogKeyAnswer() const { return dialog_answer_; }

  // What the edit field keeps of the buffer's text when it comes in by a paste
  // (rules/single_line_text.h). Valid until the next call.
  const std::string& SingleLineText();

 private:
  TRadiusTable table_;
  GridSelection selection_;
  GridDrag drag_;
  GridWheel wheel_;
  ClickCount clicks_;
  std::vector<char32_t> accelerators_;
  DialogAnswer dialog_answer_;
  std::string text_;
  std::string error_text_;
  std::string title_;
  std::string mark_text_;
  std::string selected_text_;
  std::string cell_texts_;
  std::string single_line_text_;
};

}  // namespace race
