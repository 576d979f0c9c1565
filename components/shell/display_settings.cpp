/*
 * Reads DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM from the environment, and derives from them
 * the window system to ask for and the failure lines that quote those settings.
 */
#include "components/shell/display_settings.h"

#include <cstdlib>

namespace race {
namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// A variable set to an empty string counts as unset here, though Described still prints it as
// name="".
bool IsSet(const std::optional<std::string>& value) {
  return value && !value->empty();
}

std::string Described(const char* name, const std::optional<std::string>& value) {
  return value ? std::string(name) + "=\"" + *value + '"' : std::string(name) + " not set";
}

}  // namespace

DisplaySettings DisplaySettings::FromEnvironment() {
  return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("QT_QPA_PLATFORM")};
}

std::optional<std::string> ChosenPlatform(const DisplaySettings& settings) {
  // Wayland is asked for only with no platform choice and no DISPLAY: WAYLAND_DISPLAY="wayland-0"
  // alone gives "wayland", and adding DISPLAY=":0" gives nothing.
  if (IsSet(settings.platform) || IsSet(settings.x11) || !IsSet(settings.wayland))
    return std::nullopt;
  return "wayland";
}

std::string NoDisplayText(const std::string& program, const DisplaySettings& settings) {
  std::string text = program + ": no X11 or Wayland display could be opened (" +
                     Described("DISPLAY", settings.x11) + ", " +
                     Described("WAYLAND_DISPLAY", settings.wayland);
  // QT_QPA_PLATFORM is quoted only when present, even if empty.
  if (settings.platform) text += ", " + Described("QT_QPA_PLATFORM", settings.platform);
  return text + ')';
}

std::string ShallowScreenText(const std::string& program, int bits_per_pixel, int least) {
  return program + ": the screen has " + std::to_string(bits_per_pixel) +
         " bits per pixel; windows can be drawn only with " + std::to_string(least) + " or more";
}

}  // namespace race
