#pragma once
// How an error's message is shown to a person: the error box's full-stop rule, shared by the
// window and the terminal table so that both read alike.

#include <string>
#include <string_view>

namespace race {

// The message with a "." appended when its last byte, read unsigned, is above "." (0x2E):
// "Floating point overflow" gets one, as does a message ending in a digit, ":" or a Cyrillic
// letter; one ending in ".", "!", ",", ")", "-", "'" or a blank stays as it is, and so does "".
std::string WithFullStop(std::string message);

// What that rule appends: "." or nothing. For a message too long to copy.
std::string_view FullStopAfter(std::string_view message);

}  // namespace race
