/*
 * Reads the executable's path from the /proc/self/exe link; any error gives an empty string.
 */
#include "components/shell/system.h"

#include <filesystem>
#include <system_error>

namespace race {

std::string LinuxSystem::ExecutablePath() const {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace race
