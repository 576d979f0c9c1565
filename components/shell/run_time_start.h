#pragma once
// The start-up steps that come before the application object, in their order: the
// floating-point unit gets its default setting, the toolkit is told to round its scale factor
// down to a whole device ratio, the start-up show command is read, the decimal mark is loaded
// and the title is derived. It also holds the command line that the
// toolkit is given, which must outlive the application object: one argument, the title.
// Nothing is read from the real command line or the environment.
//
// TApplication derives from it first, so that all of this is done before QApplication's
// own constructor runs.

#include "components/shell/system.h"

#include <QByteArray>
#include <QString>

namespace race {

class LocaleQuery;

class RunTimeStart {
 protected:
  RunTimeStart(const SystemQuery& system, const LocaleQuery& locale);

  int& ArgumentCount() { return argc_; }
  char** Arguments() { return argv_; }
  const QString& StartTitle() const { return title_; }
  StartupShow StartShowCommand() const { return show_command_; }

 private:
  StartupShow show_command_ = StartupShow::kDefault;
  QString title_;
  QByteArray program_name_;
  int argc_ = 1;
  char* argv_[2] = {nullptr, nullptr};
};

}  // namespace race
