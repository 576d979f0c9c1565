#pragma once
// What a single-line edit field keeps of a text that comes into it, in both editions, as the
// browsers paste into their single-line fields: the line breaks at the text's end are dropped
// and every other line break (CR LF, LF or CR) becomes a space; a tab and every other character
// stay. So a cell copied from the grid pastes back whole and computes, and lines never run
// together into digits that would read as another number:
//
//   "5.6845076098596\n"   -> "5.6845076098596"
//   "21\t2.84\t3.84\r\n"  -> "21\t2.84\t3.84"
//   "1\n2\r\n3\t4"        -> "1 2 3\t4"
//   "\nx"                 -> " x"

#include <string>
#include <string_view>

namespace race {

constexpr bool IsLineBreak(char32_t c) {
  return c == U'\r' || c == U'\n';
}

// `text` as UTF-8; a CR or LF byte is never part of a longer sequence.
std::string SingleLineText(std::string_view text);

}  // namespace race
