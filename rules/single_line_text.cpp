/*
 * Flattens text to one line: trailing CR and LF bytes are cut, and each inner break becomes one
 * space.
 */
#include "rules/single_line_text.h"

namespace race {

std::string SingleLineText(std::string_view text) {
  std::size_t end = text.size();
  // Trimming first means a text of only breaks returns empty.
  while (end > 0 && IsLineBreak(static_cast<unsigned char>(text[end - 1])))
    --end;
  std::string kept;
  kept.reserve(end);
  for (std::size_t i = 0; i < end; ++i) {
    const char c = text[i];
    if (!IsLineBreak(static_cast<unsigned char>(c))) {
      kept += c;
    } else if (c == '\n' || i + 1 == end || text[i + 1] != '\n') {
      kept += ' ';  // a CR before an LF goes with it
    }
  }
  return kept;
}

}  // namespace race
