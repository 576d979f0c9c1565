#pragma once
// The decimal separator that the page reads from the browser's language (Intl.NumberFormat),
// answered where the operating system would be asked. A separator that could be misread in a
// number gives none, so the mark falls back to ".":
//
//   ","  -> ","        "."  -> "."        "٫" (Arabic, not ASCII) -> none
//   ""   -> none       "5", "+", "-", "e", "E", " " -> none       ",," -> none

#include "core/decimal_mark.h"

#include <string>
#include <string_view>

namespace race {

// One printable ASCII character that is no digit, sign, exponent letter or blank.
bool IsUnmistakableDecimalMark(std::string_view separator);

class PageLocaleQuery final : public LocaleQuery {
 public:
  explicit PageLocaleQuery(std::string_view separator) : separator_(separator) {}
  std::optional<std::string> DecimalSeparator() const override;

 private:
  std::string separator_;
};

}  // namespace race
