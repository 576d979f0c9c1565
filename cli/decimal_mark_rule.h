#pragma once
// Which decimal marks race-table accepts: exactly one printable ASCII character that no
// number text can hold otherwise. A digit, "+", "-", "e" or "E" would be read as part of the
// number ("--decimal-mark 5" printed 21<TAB>7150563451232451), a blank as its edge, and any
// other byte would be invalid UTF-8 or invisible.

#include <optional>
#include <string>
#include <string_view>

#include "core/decimal_mark.h"

namespace race {

// Why `mark` cannot be the decimal mark, or nothing when it can.
std::optional<std::string> DecimalMarkFault(std::string_view mark);

// The mark that race-table uses: the one given on the command line, else the separator of
// the user's numeric locale if the rule above accepts it, else ".". The rule holds for the
// locale too, so that no locale can make the output ambiguous.
class MarkChoice final : public LocaleQuery {
 public:
  explicit MarkChoice(std::optional<char> given, const LocaleQuery& locale)
      : given_(given), locale_(locale) {}
  std::optional<std::string> DecimalSeparator() const override;

 private:
  std::optional<char> given_;
  const LocaleQuery& locale_;
};

}  // namespace race
