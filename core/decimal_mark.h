#pragma once
// The one process-wide character between integer and fractional digits, typed and printed
// alike. It comes from the user's numeric locale (or what an edition takes for it: an option,
// the browser's language) and is "." when that gives none, or a separator that could be
// misread in a number text (core/decimal_mark_check.h).

#include <optional>
#include <string>
#include <utility>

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

// A separator given rather than asked for: a command-line option, the page's language, a test.
class GivenLocaleQuery final : public LocaleQuery {
 public:
  explicit GivenLocaleQuery(std::optional<std::string> separator)
      : separator_(std::move(separator)) {}
  std::optional<std::string> DecimalSeparator() const override { return separator_; }

 private:
  std::optional<std::string> separator_;
};

char DecimalMark();
void LoadDecimalMark(const LocaleQuery& query);
void LoadDecimalMark();  // from SystemLocaleQuery

}  // namespace race
