#include "web/page_locale_query.h"

namespace race {

bool IsUnmistakableDecimalMark(std::string_view separator) {
  if (separator.size() != 1) return false;
  const char c = separator.front();
  const bool printable = c > ' ' && c <= '~';
  const bool digit = c >= '0' && c <= '9';
  return printable && !digit && c != '+' && c != '-' && c != 'e' && c != 'E';
}

std::optional<std::string> PageLocaleQuery::DecimalSeparator() const {
  if (!IsUnmistakableDecimalMark(separator_)) return std::nullopt;
  return separator_;
}

}  // namespace race
