/*
 * Gives the page's separator, or none when CheckDecimalMark returns anything for it.
 */
#include "web/page_locale_query.h"

#include "core/decimal_mark_check.h"

namespace race {

std::optional<std::string> PageLocaleQuery::DecimalSeparator() const {
  if (CheckDecimalMark(separator_)) return std::nullopt;
  return separator_;
}

}  // namespace race
