#pragma once
// The one process-wide character between integer and fractional digits, typed and printed
// alike. It comes from the user's numeric locale and is "." when the locale gives none, or
// gives a separator that is not exactly one character.

#include <optional>
#include <string>

namespace race {

// The operating system's answer to "what is the user's decimal separator?". Tests give any.
class LocaleQuery {
 public:
  virtual ~LocaleQuery() = default;
  // The separator as the system spells it, or nothing when the query fails.
  virtual std::optional<std::string> DecimalSeparator() const = 0;
};

// The C library's numeric locale of the user (LC_ALL, LC_NUMERIC, LANG), read anew each call.
class SystemLocaleQuery final : public LocaleQuery {
 public:
  std::optional<std::string> DecimalSeparator() const override;
};

char DecimalMark();
void LoadDecimalMark(const LocaleQuery& query);
void LoadDecimalMark();  // from SystemLocaleQuery

}  // namespace race
