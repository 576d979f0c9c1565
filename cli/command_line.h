#pragma once
// The command line of race-table:  race-table [--decimal-mark C] [--] TEXT
// "--help" anywhere before "--" asks for the help. A TEXT that begins with "-" must follow
// "--", since before it every such argument is an option.

#include <optional>
#include <span>
#include <string>

namespace race {

struct CommandLine {
  bool help = false;
  std::optional<char> decimal_mark;  // instead of the user's locale
  std::string text;
};

// The arguments after the program's name; nothing when they are not a valid command line.
std::optional<CommandLine> ParseCommandLine(std::span<const char* const> arguments);

}  // namespace race
