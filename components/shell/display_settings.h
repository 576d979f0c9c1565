#pragma once
// DisplaySettings: the settings of the environment that decide which display the toolkit
// connects to, and what the program says when it cannot use one. Which window system to ask
// for is the toolkit's choice (its own settings, the session type), except where only a
// Wayland display is there: X11 cannot work then, so Wayland is asked for.

#include <optional>
#include <string>

namespace race {

// Unset settings are empty.
struct DisplaySettings {
  std::optional<std::string> x11;       // DISPLAY
  std::optional<std::string> wayland;   // WAYLAND_DISPLAY
  std::optional<std::string> platform;  // QT_QPA_PLATFORM, the user's choice of window system

  static DisplaySettings FromEnvironment();
};

// The window system to ask the toolkit for, or nothing to leave the choice to it.
std::optional<std::string> ChosenPlatform(const DisplaySettings& settings);

// The line written when no display could be opened, without its line break.
std::string NoDisplayText(const std::string& program, const DisplaySettings& settings);

// The line written when the screen has fewer bits per pixel than the toolkit draws with.
std::string ShallowScreenText(const std::string& program, int bits_per_pixel, int least);

}  // namespace race
