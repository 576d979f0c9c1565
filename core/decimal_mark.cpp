#include "core/decimal_mark.h"

#include <langinfo.h>  // nl_langinfo_l, RADIXCHAR
#include <locale.h>    // newlocale, freelocale (POSIX)

#include "core/decimal_mark_check.h"

namespace race {
namespace {

char decimal_mark = '.';

}  // namespace

std::optional<std::string> SystemLocaleQuery::DecimalSeparator() const {
  // "" names the user's locale as the environment gives it now, so a new query sees a change.
  const locale_t user = newlocale(LC_NUMERIC_MASK, "", locale_t{});
  if (user == locale_t{}) return std::nullopt;
  std::string separator = nl_langinfo_l(RADIXCHAR, user);
  freelocale(user);
  return separator;
}

char DecimalMark() {
  return decimal_mark;
}

void LoadDecimalMark(const LocaleQuery& query) {
  const std::optional<std::string> separator = query.DecimalSeparator();
  decimal_mark = separator && !CheckDecimalMark(*separator) ? separator->front() : '.';
}

void LoadDecimalMark() {
  LoadDecimalMark(SystemLocaleQuery{});
}

}  // namespace race
