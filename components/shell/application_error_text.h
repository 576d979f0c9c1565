#pragma once
// The text of the "Application Error" box, shown for an error that is not an Exception and
// for a failed start-up:
//
//   Exception std::runtime_error in module race at 0001A2F0.\r\n
//   disk full.\r\n
//
// The message gets a "." unless it is empty or already ends in one (a rule of its own, not
// the error box's full-stop rule: "Stop!" becomes "Stop!.").

#include <cstdint>
#include <string>
#include <string_view>

namespace race {

std::string ApplicationErrorText(std::string_view class_name, std::string_view module,
                                 std::uint32_t offset, std::string_view message);

}  // namespace race
