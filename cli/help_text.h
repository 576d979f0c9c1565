#pragma once
// What race-table says of itself: the usage line after a wrong command line, the help, from
// which the manual page is also made (help2man), and the version.

#include <string_view>

namespace race {

std::string_view UsageText();
std::string_view HelpText();
std::string_view VersionText();

}  // namespace race
