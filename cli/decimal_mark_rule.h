#pragma once
// The decimal marks race-table accepts, by the rule of core/decimal_mark_rule.h, and the
// reason it gives for one it refuses.

#include <optional>
#include <string>
#include <string_view>

#include "core/decimal_mark.h"

namespace race {

// Why `mark` cannot be the decimal mark, in words for the usage error, or nothing when it can.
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
