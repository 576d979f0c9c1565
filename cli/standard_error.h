#pragma once
// Messages to standard error, each line in one write. A failure to write them is ignored:
// there is nowhere left to report it.

#include <string_view>

namespace race {

void WriteStandardError(std::string_view line);

}  // namespace race
