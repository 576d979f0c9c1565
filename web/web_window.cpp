/*
 * Holds the state behind one browser page: the radius table, the grid's selection, drag, wheel and
 * click state, the dialog's accelerators, and the texts handed back to the page. Text from the
 * page arrives through the buffer that TextBuffer returns, and later calls read it from text_. The
 * page therefore fills the buffer before Calculate, LoadDecimalMark, ApplicationTitle,
 * GridKeyDown, AddDialogButton, DialogKeyDown or SingleLineText. Answers are kept in members and
 * returned by reference, valid until the same method runs again.
 */
#include "web/web_window.h"

#include "core/decimal_mark.h"
#include "core/error_text.h"
#include "core/errors.h"
#include "core/utf8.h"
#include "rules/application_title.h"
#include "rules/selected_text.h"
#include "rules/single_line_text.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace race {
namespace {

// A notch as the browsers send it: Chromium 100 pixels, Firefox 3 lines.
constexpr double kPixelsPerNotch = 100;
constexpr double kLinesPerNotch = 3;

// Example: "Enter" maps to kEnter. A name that OnlyCharacter reduces to one character, such as
// "a", gives kCharacter with that character. Anything else, such as "Escape", gives kOther.
DialogKeyPress DialogKeyPressOf(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, DialogKey>, 6> kKeys = {{
      {"Tab", DialogKey::kTab},
      {"ArrowRight", DialogKey::kRight},
      {"ArrowDown", DialogKey::kDown},
      {"ArrowLeft", DialogKey::kLeft},
      {"ArrowUp", DialogKey::kUp},
      {"Enter", DialogKey::kEnter},
  }};
  for (const auto& [key_name, key] : kKeys) {
    if (name == key_name) return {key};
  }
  const std::optional<char32_t> character = OnlyCharacter(name);
  return character ? DialogKeyPress{DialogKey::kCharacter, *character}
                   : DialogKeyPress{DialogKey::kOther};
}

}  // namespace

// The selection takes the table's shape before any grid call can reach it.
WebWindow::WebWindow() : mark_text_(1, DecimalMark()) {
  selection_.Reshape(TRadiusTable::kColCount, TRadiusTable::kRowCount, 0, 1);
}

char* WebWindow::TextBuffer(std::size_t size) {
  // The buffer is exactly size bytes, zero-filled. assign may reallocate, so a pointer from an
  // earlier call must not be reused.
  text_.assign(size, '\0');
  return text_.data();
}

bool WebWindow::Calculate() {
  try {
    table_.Calculate(text_);
  } catch (const Exception& error) {
    error_text_ = WithFullStop(error.Message());
    return false;
  }
  return true;
}

void WebWindow::LoadDecimalMark() {
  race::LoadDecimalMark(GivenLocaleQuery(text_));
  // The mark is re-read because loading may change it or fall back.
  mark_text_.assign(1, DecimalMark());
}

const std::string& WebWindow::ApplicationTitle() {
  title_ = PageTitle(text_);
  return title_;
}

bool WebWindow::GridKeyDown(KeyModifiers modifiers) {
  static constexpr std::array<std::pair<std::string_view, GridKey>, 8> kKeys = {{
      {"ArrowLeft", GridKey::kLeft},
      {"ArrowRight", GridKey::kRight},
      {"ArrowUp", GridKey::kUp},
      {"ArrowDown", GridKey::kDown},
      {"Home", GridKey::kHome},
      {"End", GridKey::kEnd},
      {"PageUp", GridKey::kPageUp},
      {"PageDown", GridKey::kPageDown},
  }};
  // Rejected modifiers return false without moving the selection.
  if (!GridTakesKey(modifiers)) return false;
  for (const auto& [name, key] : kKeys) {
    if (text_ == name) {
      selection_.Navigate(key, modifiers.ctrl, modifiers.shift);
      return true;
    }
  }
  return false;
}

void WebWindow::TurnGridWheel(DomWheel wheel) {
  // A nonzero wheelDelta is used as it comes. Otherwise deltaY becomes notches by its mode: deltaY
  // 3 in lines or 100 in pixels is one notch. The result is negated because deltaY is positive
  // downward, unlike wheelDelta.
  if (wheel.wheel_delta_y != 0) {
    wheel_.Turn(selection_, wheel.wheel_delta_y);
    return;
  }
  const double notches = wheel.mode == DomDeltaMode::kLine   ? wheel.delta_y / kLinesPerNotch
                         : wheel.mode == DomDeltaMode::kPage ? wheel.delta_y
                                                             : wheel.delta_y / kPixelsPerNotch;
  wheel_.Turn(selection_, -notches * kWheelNotch);
}

bool WebWindow::GridPress(GridCell cell, bool shift, const MousePress& press) {
  constexpr int kLeftButton = 0;  // a PointerEvent's button
  // Every press reaches the click counter, whatever the button, before non-left presses are turned
  // away.
  const int click = clicks_.Press(press);
  if (press.button != kLeftButton) return false;
  drag_.Press(selection_, cell, shift, click);
  return drag_.Dragging();
}

bool WebWindow::GridDragTo(GridPlace place) {
  drag_.MoveTo(selection_, place);
  // The drag follows the place first. The result says whether that place is beyond the selection's
  // grid, as GridDrag::Beyond judges it.
  return GridDrag::Beyond(selection_, place);
}

const std::string& WebWindow::CellTexts() {
  // TableText rewrites cell_texts_ in place.
  TableText(table_, cell_texts_);
  return cell_texts_;
}

const std::string& WebWindow::SelectedText() {
  selected_text_ = race::SelectedText(selection_, &table_);
  return selected_text_;
}

void WebWindow::AddDialogButton() {
  // Each call adds one accelerator. A label that is not a single character adds 0.
  accelerators_.push_back(OnlyCharacter(text_).value_or(0));
}

const DialogAnswer& WebWindow::DialogKeyDown(KeyModifiers modifiers, DialogFocus focus) {
  DialogKeyPress press = DialogKeyPressOf(text_);
  // The modifiers are set after the lookup, because DialogKeyPressOf fills in only the key and the
  // character.
  press.modifiers = modifiers;
  dialog_answer_ = AnswerDialogKey(press, focus, accelerators_);
  return dialog_answer_;
}

const std::string& WebWindow::SingleLineText() {
  single_line_text_ = race::SingleLineText(text_);
  return single_line_text_;
}

}  // namespace race
