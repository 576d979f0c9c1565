#pragma once
// The program's one UTF-8 decoder: the character at a place in a text, or the ill-formed bytes
// there, counted as the Unicode standard counts them (its "maximal subparts", which every
// browser and Python's "replace" decoding also count), so that each ill-formed stretch is one
// unit to replace or to keep as it is.
//
//   "\xD0\xBA"           -> U+043A, 2 bytes
//   "\xF0\x9F\x98\x80"   -> U+1F600, 4 bytes
//   "\xE2\x82" "1"       -> ill-formed, 2 bytes: a three-byte sequence cut short
//   "\xED\xA0\x80"       -> ill-formed, 1 byte (then 1 and 1): a surrogate is no character
//   "\xC0\xAF"           -> ill-formed, 1 byte (then 1): an overlong "/"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace race {

struct Utf8Sequence {
  char32_t code = 0;       // the character; 0 where the bytes are ill-formed
  std::size_t length = 1;  // bytes from the place on, at least 1
  bool valid = false;
};

// The sequence starting at `at`, which is inside `text`.
Utf8Sequence Utf8SequenceAt(std::string_view text, std::size_t at);

// The character that `text` is, if it is exactly one: "к" gives U+043A, "ab" and "" none.
std::optional<char32_t> OnlyCharacter(std::string_view text);

void AppendUtf8(std::string& out, char32_t character);

}  // namespace race
