#include "cli/command_line.h"

#include <string_view>

namespace race {

std::optional<CommandLine> ParseCommandLine(std::span<const char* const> arguments) {
  CommandLine line;
  bool options_ended = false;
  std::optional<std::string> text;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (options_ended || !argument.starts_with('-')) {
      if (text) return std::nullopt;  // one TEXT only
      text = argument;
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help") {
      line.help = true;
    } else if (argument == "--decimal-mark" && i + 1 < arguments.size() &&
               std::string_view(arguments[i + 1]).size() == 1) {
      line.decimal_mark = arguments[++i][0];
    } else {
      return std::nullopt;
    }
  }
  if (line.help) return line;
  if (!text) return std::nullopt;
  line.text = std::move(*text);
  return line;
}

}  // namespace race
