#include "web/page_codes.h"

#include "rules/dialog_keys.h"
#include "rules/grid_selection.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace race {
namespace {

using Codes = std::initializer_list<std::pair<std::string_view, int>>;

template <typename Enum>
std::pair<std::string_view, int> Code(std::string_view name, Enum value) {
  return {name, static_cast<int>(value)};
}

std::string Quoted(std::string_view name) {
  return '"' + std::string(name) + '"';
}

std::string Group(std::string_view name, Codes codes) {
  std::string json = Quoted(name) + ":{";
  for (const auto& [code_name, value] : codes) {
    if (json.back() != '{') json += ',';
    json += Quoted(code_name) + ':' + std::to_string(value);
  }
  return json + '}';
}

}  // namespace

const std::string& PageCodesJson() {
  static const std::string kJson =
      '{' +
      Group("CellState",
            {Code("kPlain", CellState::kPlain), Code("kSelected", CellState::kSelected),
             Code("kCurrent", CellState::kCurrent)}) +
      ',' +
      Group("DialogAction",
            {Code("kNone", DialogAction::kNone), Code("kFocusNext", DialogAction::kFocusNext),
             Code("kFocusPrevious", DialogAction::kFocusPrevious),
             Code("kPressEnterButton", DialogAction::kPressEnterButton),
             Code("kPressButton", DialogAction::kPressButton),
             Code("kSwallow", DialogAction::kSwallow)}) +
      '}';
  return kJson;
}

}  // namespace race
