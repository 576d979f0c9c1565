#pragma once
// Runs a test under a given decimal mark and puts "." back afterwards.

#include <string>

#include "core/decimal_mark.h"

namespace race {

class DecimalMarkScope {
 public:
  explicit DecimalMarkScope(char mark) { LoadDecimalMark(GivenLocaleQuery(std::string(1, mark))); }
  ~DecimalMarkScope() { LoadDecimalMark(GivenLocaleQuery(".")); }
  DecimalMarkScope(const DecimalMarkScope&) = delete;
  DecimalMarkScope& operator=(const DecimalMarkScope&) = delete;
};

}  // namespace race
