#include "web/web_window.h"

#include "core/decimal_mark.h"
#include "core/error_text.h"
#include "core/errors.h"
#include "rules/application_title.h"
#include "rules/selected_text.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

namespace race {
namespace {

// A notch as the browsers send it: Chromium 100 pixels, Firefox 3 lines.
constexpr double kPixelsPerNotch = 100;
constexpr double kLinesPerNotch = 3;
// A double-click as desktops count one by default: within half a second and 4 pixels.
constexpr double kDoubleClickMs = 500;
constexpr double kDoubleClickReach = 4;

// The one character of a key's name, as the browser gives a key that types one: "r", "Я", " ".
std::optional<char32_t> SingleCharacter(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (utf8.size() != length) return std::nullopt;
  char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i)
    code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3Fu);
  return code;
}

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
  const std::optional<char32_t> character = SingleCharacter(name);
  return character ? DialogKeyPress{DialogKey::kCharacter, *character}
                   : DialogKeyPress{DialogKey::kOther};
}

}  // namespace

WebWindow::WebWindow() : mark_text_(1, DecimalMark()) {
  selection_.Reshape(TRadiusTable::kColCount, TRadiusTable::kRowCount, 0, 1);
}

char* WebWindow::TextBuffer(std::size_t size) {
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
  mark_text_.assign(1, DecimalMark());
}

const std::string& WebWindow::ApplicationTitle() {
  title_ = PageTitle(text_);
  return title_;
}

bool WebWindow::GridKeyDown(bool ctrl, bool shift, bool alt) {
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
  if (alt) return false;
  for (const auto& [name, key] : kKeys) {
    if (text_ == name) {
      selection_.Navigate(key, ctrl, shift);
      return true;
    }
  }
  return false;
}

void WebWindow::TurnGridWheel(DomWheel wheel) {
  if (wheel.wheel_delta_y != 0) {
    wheel_.Turn(selection_, wheel.wheel_delta_y);
    return;
  }
  const double notches = wheel.mode == DomDeltaMode::kLine   ? wheel.delta_y / kLinesPerNotch
                         : wheel.mode == DomDeltaMode::kPage ? wheel.delta_y
                                                             : wheel.delta_y / kPixelsPerNotch;
  wheel_.Turn(selection_, -notches * kWheelNotch);
}

bool WebWindow::GridPress(GridCell cell, bool shift, PointerPress press) {
  const bool second = last_press_ && press.time_ms - last_press_->time_ms <= kDoubleClickMs &&
                      std::abs(press.x - last_press_->x) <= kDoubleClickReach &&
                      std::abs(press.y - last_press_->y) <= kDoubleClickReach;
  clicks_ = second ? clicks_ + 1 : 1;
  last_press_ = press;
  drag_.Press(selection_, cell, shift, clicks_);
  return drag_.Dragging();
}

bool WebWindow::GridDragTo(GridPlace place) {
  drag_.MoveTo(selection_, place);
  return GridDrag::Beyond(selection_, place);
}

const std::string& WebWindow::CellTexts() {
  cell_texts_.clear();
  for (int row = 0; row < table_.RowCount(); ++row) {
    for (int column = 0; column < table_.ColCount(); ++column) {
      if (column > 0) cell_texts_ += '\t';
      cell_texts_ += table_.Cell(column, row);
    }
    cell_texts_ += '\n';
  }
  return cell_texts_;
}

const std::string& WebWindow::SelectedText() {
  selected_text_ = race::SelectedText(selection_, &table_);
  return selected_text_;
}

void WebWindow::AddDialogButton() {
  accelerators_.push_back(SingleCharacter(text_).value_or(0));
}

const DialogAnswer& WebWindow::DialogKeyDown(bool shift, bool ctrl, bool alt, DialogFocus focus) {
  DialogKeyPress press = DialogKeyPressOf(text_);
  press.shift = shift;
  press.ctrl = ctrl;
  press.alt = alt;
  dialog_answer_ = AnswerDialogKey(press, focus, accelerators_);
  return dialog_answer_;
}

}  // namespace race
