#pragma once
// Runs a test under a given decimal mark and puts "." back afterwards.

#include <optional>
#include <string>

#include "core/decimal_mark.h"

namespace race {

class FixedLocaleQuery final : public LocaleQuery {
 public:
  explicit FixedLocaleQuery(std::optional<std::string> answer) : answer_(std::move(answer)) {}
  std::optional<std::string> DecimalSeparator() const override { return answer_; }

 private:
  std::optional<std::string> answer_;
};

class DecimalMarkScope {
 public:
  explicit DecimalMarkScope(char mark) { LoadDecimalMark(FixedLocaleQuery(std::string(1, mark))); }
  ~DecimalMarkScope() { LoadDecimalMark(FixedLocaleQuery(".")); }
  DecimalMarkScope(const DecimalMarkScope&) = delete;
  DecimalMarkScope& operator=(const DecimalMarkScope&) = delete;
};

}  // namespace race
