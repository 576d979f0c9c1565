#pragma once
// The decimal separator that the page reads from the browser's language (Intl.NumberFormat),
// answered where the operating system would be asked. A separator that could be misread in a
// number (core/decimal_mark_check.h) gives none, so the mark falls back to ".".

#include "core/decimal_mark.h"

#include <string>
#include <string_view>

namespace race {

class PageLocaleQuery final : public LocaleQuery {
 public:
  explicit PageLocaleQuery(std::string_view separator) : separator_(separator) {}
  std::optional<std::string> DecimalSeparator() const override;

 private:
  std::string separator_;
};

}  // namespace race
