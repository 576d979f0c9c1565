#pragma once
// The start-up steps that come before the application object, in their order: the
// floating-point unit gets its default setting, the toolkit is told to round its scale factor
// down to a whole device ratio, the font configuration starts loading beside the main thread,
// the start-up show command is read, the decimal mark is loaded and the title is derived; then
// the watch on the display connection begins (DisplayStart). It also holds the command line
// that the toolkit is given, which must outlive the application object: the title, and the
// window system where DisplayStart chose one. Nothing is read from the real command line, nor
// from the environment beyond the display settings.
//
// TApplication derives from it first, so that all of this is done before QApplication's
// own constructor runs.

#include "components/look/font_configuration_preload.h"
#include "components/shell/display_start.h"
#include "components/shell/system.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace race {

class LocaleQuery;

class RunTimeStart {
 protected:
  RunTimeStart(const SystemQuery& system, const LocaleQuery& locale);

  int& ArgumentCount() { return argc_; }
  char** Arguments() { return argv_; }
  const QString& StartTitle() const { return title_; }
  StartupShow StartShowCommand() const { return show_command_; }
  // Called once the application object stands.
  void DisplayConnected() { display_start_->Connected(); }
  // Called before the first font is resolved.
  void WaitForFontConfiguration() { font_configuration_->Wait(); }

 private:
  std::optional<FontConfigurationPreload> font_configuration_;
  StartupShow show_command_ = StartupShow::kDefault;
  QString title_;
  QByteArray program_name_;
  QByteArray platform_option_;
  QByteArray platform_;
  std::optional<DisplayStart> display_start_;
  int argc_ = 1;
  char* argv_[4] = {nullptr, nullptr, nullptr, nullptr};
};

}  // namespace race
