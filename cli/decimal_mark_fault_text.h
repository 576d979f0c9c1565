#pragma once
// The reason race-table gives, in words, for a decimal mark that core/decimal_mark_check.h
// refuses.

#include <optional>
#include <string>
#include <string_view>

namespace race {

// Why `mark` cannot be the decimal mark, in words for the usage error, or nothing when it can.
std::optional<std::string> DecimalMarkFault(std::string_view mark);

}  // namespace race
