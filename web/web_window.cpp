#include "web/web_window.h"

#include "components/shell/application_title.h"
#include "core/decimal_mark.h"
#include "core/error_text.h"
#include "core/errors.h"
#include "web/page_locale_query.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace race {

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
  race::LoadDecimalMark(PageLocaleQuery(text_));
  mark_text_.assign(1, DecimalMark());
}

const std::string& WebWindow::ApplicationTitle() {
  title_ = race::ApplicationTitle(text_);
  return title_;
}

bool WebWindow::GridKeyDown(bool ctrl, bool shift) {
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
  for (const auto& [name, key] : kKeys) {
    if (text_ == name) {
      selection_.Navigate(key, ctrl, shift);
      return true;
    }
  }
  return false;
}

void WebWindow::GridWheel(double units) {
  wheel_remainder_ += units;
  for (; wheel_remainder_ >= kWheelNotch; wheel_remainder_ -= kWheelNotch)
    selection_.Navigate(GridKey::kUp, false, false);
  for (; wheel_remainder_ <= -kWheelNotch; wheel_remainder_ += kWheelNotch)
    selection_.Navigate(GridKey::kDown, false, false);
}

const std::string& WebWindow::SelectedText() {
  const GridCell current = selection_.Current();
  const GridCell anchor = selection_.Anchor();
  const auto [left, right] = std::minmax(current.column, anchor.column);
  const auto [top, bottom] = std::minmax(current.row, anchor.row);
  selected_text_.clear();
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      if (column > left) selected_text_ += '\t';
      selected_text_ += table_.Cell(column, row);
    }
    selected_text_ += '\n';
  }
  return selected_text_;
}

}  // namespace race
