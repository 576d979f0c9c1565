/*
 * Escapes a text's control bytes and backslashes the way C does. IsEscaped is the one test that
 * both HasControls and AppendEscapedControls use, so the two always agree on which texts change.
 */
#include "cli/control_escape.h"

#include <algorithm>

namespace race {
namespace {

bool IsEscaped(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F || c == '\\';
}

}  // namespace

bool HasControls(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsEscaped);
}

void AppendEscapedControls(std::string_view text, std::string& out) {
  constexpr std::string_view kLetters = "abtnvfr";  // for codes 7 to 13
  constexpr char kHex[] = "0123456789abcdef";
  for (const char c : text) {
    if (!IsEscaped(c)) {
      out += c;
      continue;
    }
    out += '\\';
    const auto code = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += '\\';
    } else if (code >= 7 && code <= 13) {
      // Codes 7 to 13 index kLetters from 0: line feed, code 10, gives kLetters[3], 'n'.
      out += kLetters[code - 7];
    } else {
      out += 'x';
      // ESC, code 0x1B, gives kHex[1] and kHex[11], so "\x1b".
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
    }
  }
}

}  // namespace race
