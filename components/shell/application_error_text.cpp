/*
 * Builds the Application Error text by filling the string table's format with the class, module,
 * padded offset, message and a possible full stop.
 */
#include "components/shell/application_error_text.h"

#include "core/string_table.h"

#include <cstdio>

namespace race {

std::string ApplicationErrorText(std::string_view class_name, std::string_view module,
                                 std::uint32_t offset, std::string_view message) {
  // Eight hex digits plus the terminator.
  char address[9];
  std::snprintf(address, sizeof address, "%08X", static_cast<unsigned>(offset));
  const std::string_view stop = !message.empty() && message.back() != '.' ? "." : "";
  return FormatStr(StringId::SExceptionFormat, {class_name, module, address, message, stop});
}

}  // namespace race
