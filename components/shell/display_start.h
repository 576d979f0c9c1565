#pragma once
// DisplayStart: the toolkit's connection to the display, made while the application object is
// built. Without a display the toolkit would abort with a core dump and advice to reinstall;
// instead the program writes one line that says what is missing and the settings it tried, and
// ends with the start-up failure status 1:
//
//   race: no X11 or Wayland display could be opened (DISPLAY=":7", WAYLAND_DISPLAY not set)
//
// What the toolkit and the display libraries write on standard error while they connect is held
// back, so that a failure shows that line only; once connected it is passed on as it came.
//
// Which window system to ask for is the toolkit's choice (its own settings, the session type),
// except where only a Wayland display is there: X11 cannot work then, so Wayland is asked for.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>

namespace race {

// The display settings of the environment that decide the connection; unset ones are empty.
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

class DisplayStart {
 public:
  // Holds standard error from now on; `program` names the program in the failure line.
  explicit DisplayStart(const QString& program);
  // Passes on what is still held.
  ~DisplayStart();
  DisplayStart(const DisplayStart&) = delete;
  DisplayStart& operator=(const DisplayStart&) = delete;

  const std::optional<std::string>& Platform() const { return platform_; }

  // The application object stands, so the display is open: passes on what was held and lets
  // standard error through again.
  void Connected();

 private:
  static void Watch(QtMsgType type, const QMessageLogContext& context, const QString& text);
  [[noreturn]] void Fail() const;

  const std::string program_;
  const DisplaySettings settings_;
  const std::optional<std::string> platform_;
  int held_ = -1;       // where standard error goes meanwhile
  int error_out_ = -1;  // the real standard error
};

}  // namespace race
