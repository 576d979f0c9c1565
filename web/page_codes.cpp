/*
 * Builds, at compile time, the JSON object that names the numbers the page receives.
 * ConstantText's chained Appends write each group as a quoted name followed by pairs of code name
 * and integer into a zeroed 256-byte array. PageCodesJson returns a pointer to that constant,
 * which lives for the whole program.
 */
#include "web/page_codes.h"

#include "rules/dialog_keys.h"
#include "rules/grid_drag.h"
#include "rules/grid_selection.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace race {
namespace {

using Codes = std::initializer_list<std::pair<std::string_view, int>>;

template <typename Enum>
constexpr std::pair<std::string_view, int> Code(std::string_view name, Enum value) {
  return {name, static_cast<int>(value)};
}

// A NUL-terminated text of at most 255 bytes, written at compile time.
class ConstantText {
 public:
  constexpr ConstantText& Append(std::string_view text) {
    for (const char c : text)
      chars_.at(size_++) = c;
    return *this;
  }

  constexpr ConstantText& Append(int number) {
    // The recursion writes the high digits first: 60 writes "6" through the recursive call and
    // then "0".
    if (number >= 10) Append(number / 10);
    chars_.at(size_++) = static_cast<char>('0' + number % 10);
    return *this;
  }

  constexpr ConstantText& Group(std::string_view name, Codes codes) {
    Append("\"").Append(name).Append("\":{");
    const char* separator = "";
    // The separator is empty before the first pair only, giving "kPlain":0,"kSelected":1,...
    // without a leading comma.
    for (const auto& [code_name, value] : codes) {
      Append(separator).Append("\"").Append(code_name).Append("\":").Append(value);
      separator = ",";
    }
    return Append("}");
  }

  constexpr const char* Data() const { return chars_.data(); }

 private:
  std::array<char, 256> chars_{};
  std::size_t size_ = 0;
};

// Being constexpr, the whole text is evaluated by the compiler, and each value is taken from its
// enum or constant.
constexpr ConstantText kJson =
    ConstantText()
        .Append("{")
        .Group("CellState",
               {Code("kPlain", CellState::kPlain), Code("kSelected", CellState::kSelected),
                Code("kCurrent", CellState::kCurrent)})
        .Append(",")
        .Group("DialogAction",
               {Code("kNone", DialogAction::kNone), Code("kFocusNext", DialogAction::kFocusNext),
                Code("kFocusPrevious", DialogAction::kFocusPrevious),
                Code("kPressEnterButton", DialogAction::kPressEnterButton),
                Code("kPressButton", DialogAction::kPressButton),
                Code("kSwallow", DialogAction::kSwallow)})
        .Append(",")
        .Group("Grid", {{"kDragIntervalMs", kDragIntervalMs}})
        .Append("}");

}  // namespace

const char* PageCodesJson() {
  return kJson.Data();
}

}  // namespace race
