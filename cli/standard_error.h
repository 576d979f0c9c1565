#pragma once
// Messages to standard error, each line in one write. A failure to write them is ignored:
// there is nowhere left to report it.

#include <span>
#include <string_view>

namespace race {

void WriteStandardError(std::string_view line);
// A line given in pieces, which are not joined first: a message may be long.
void WriteStandardError(std::span<const std::string_view> pieces);

}  // namespace race
