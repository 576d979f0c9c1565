#pragma once
// The program's string table: messages and button captions looked up by number, as the
// window and the error classes name them. The texts come from resources/strings.txt.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace race {

enum class StringId : std::uint16_t {
  SCloseButton = 65361,
  SRetryButton = 65363,
  SOKButton = 65388,
  SOverflow = 65504,
  SUnderflow = 65505,
  SInvalidFloat = 65521,
  SInvalidOp = 65534,
  SZeroDivide = 65535,
  SResNotFound = 65440,
  SWindowClass = 65441,
  SApplicationError = 65442,
  SExceptionFormat = 65443,
  SJPEGError = 65444,
};

// The text of an entry; an id without an entry gives the empty text.
std::string_view LoadStr(StringId id);

// The entry with its "%s", "%d" and "%p" placeholders replaced by `args` in order; the caller
// formats each argument. "%%" stands for "%". Placeholders without an argument stay empty.
std::string FormatStr(StringId id, std::initializer_list<std::string_view> args);

}  // namespace race
