// Which window system the program asks for, and the line it writes when there is no display.
// The real failure, with the real program and real servers, is race_without_display.sh.
#include "components/shell/display_settings.h"

#include <gtest/gtest.h>

namespace race {
namespace {

constexpr std::nullopt_t kUnset = std::nullopt;

TEST(DisplayStartTest, WaylandIsAskedForOnlyWhereItIsTheOnlyDisplay) {
  const struct {
    DisplaySettings settings;
    std::optional<std::string> platform;
  } cases[] = {
      {{kUnset, "wayland-1", kUnset}, "wayland"},
      {{"", "wayland-1", kUnset}, "wayland"},
      {{kUnset, kUnset, kUnset}, kUnset},            // the toolkit's own failure, then the line
      {{":0", kUnset, kUnset}, kUnset},              // X11
      {{":0", "wayland-1", kUnset}, kUnset},         // the session type decides, in the toolkit
      {{kUnset, "", kUnset}, kUnset},                // an empty name is no display
      {{kUnset, "wayland-1", "xcb"}, kUnset},        // the user's choice stands
      {{kUnset, "wayland-1", "offscreen"}, kUnset},  // so do the tests'
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "DISPLAY " << c.settings.x11.value_or("unset") << ", WAYLAND_DISPLAY "
                 << c.settings.wayland.value_or("unset") << ", QT_QPA_PLATFORM "
                 << c.settings.platform.value_or("unset"));
    EXPECT_EQ(ChosenPlatform(c.settings), c.platform);
  }
}

TEST(DisplayStartTest, TheLineNamesWhatWasMissingAndTheSettingsTried) {
  const struct {
    DisplaySettings settings;
    const char* line;
  } cases[] = {
      {{kUnset, kUnset, kUnset},
       "race: no X11 or Wayland display could be opened (DISPLAY not set, WAYLAND_DISPLAY not "
       "set)"},
      {{":7", kUnset, kUnset},
       "race: no X11 or Wayland display could be opened (DISPLAY=\":7\", WAYLAND_DISPLAY not set)"},
      {{"", "wayland-3", kUnset},
       "race: no X11 or Wayland display could be opened (DISPLAY=\"\", "
       "WAYLAND_DISPLAY=\"wayland-3\")"},
      {{":7", "wayland-3", "xcb"},
       "race: no X11 or Wayland display could be opened (DISPLAY=\":7\", "
       "WAYLAND_DISPLAY=\"wayland-3\", QT_QPA_PLATFORM=\"xcb\")"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NoDisplayText("race", c.settings), c.line);
}

}  // namespace
}  // namespace race
