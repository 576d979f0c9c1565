/*
 * The full-stop rule compares the last byte unsigned, so UTF-8 continuation bytes (0x80 and above)
 * count as above ".".
 */
#include "core/error_text.h"

namespace race {

std::string_view FullStopAfter(std::string_view message) {
  return !message.empty() && static_cast<unsigned char>(message.back()) > '.' ? "." : "";
}

std::string WithFullStop(std::string message) {
  message += FullStopAfter(message);
  return message;
}

}  // namespace race
