#pragma once
// DisplayStart: the toolkit's connection to the display, made while the application object is
// built. Without a display the toolkit would abort with a core dump and advice to reinstall;
// instead the program writes one line that says what is missing and the settings it tried, and
// ends with the start-up failure status 1:
//
//   race: no X11 or Wayland display could be opened (DISPLAY=":7", WAYLAND_DISPLAY not set)
//
// That line is written only when the window system refused the connection. Any other fatal
// error of the toolkit on the way (no such platform plugin, one that cannot load) is passed on
// in the toolkit's own words, with the same status 1: what it wrote on the way, as it came,
// then each line of its last message after the program's name.
//
// What the toolkit and the display libraries write on standard error while they connect is held
// back, so that a missing display shows that line only; once connected, or when the toolkit
// gives up for another reason, it is passed on as it came.
//
// A display that is open may still be one the toolkit cannot draw on: one of fewer than 16 bits
// per pixel, whose windows would stay blank while the program runs on unseen.

#include "components/shell/display_settings.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>

namespace race {

class DisplayStart {
 public:
  // Holds standard error from now on; `program` names the program in the failure lines.
  explicit DisplayStart(const QString& program);
  // Passes on what is still held.
  ~DisplayStart();
  DisplayStart(const DisplayStart&) = delete;
  DisplayStart& operator=(const DisplayStart&) = delete;

  const std::optional<std::string>& Platform() const { return platform_; }

  // The application object stands, so the display is open: passes on what was held and lets
  // standard error through again. Throws Exception with the line to write when the screen has
  // too few bits per pixel to be drawn on.
  void Connected();

 private:
  static void Watch(QtMsgType type, const QMessageLogContext& context, const QString& text);
  void Release(bool pass_on);
  void PassOnHeld() const;
  [[noreturn]] void Fail(const QString& text) const;

  const std::string program_;
  const DisplaySettings settings_;
  const std::optional<std::string> platform_;
  bool display_refused_ = false;  // the window system's own answer, as the toolkit reported it
  int held_ = -1;                 // where standard error goes meanwhile
  int error_out_ = -1;            // the real standard error
};

}  // namespace race
