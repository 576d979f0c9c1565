#include "components/shell/run_time_start.h"

#include "core/decimal_mark.h"
#include "core/float_unit.h"
#include "rules/application_title.h"

#include <QGuiApplication>

namespace race {

RunTimeStart::RunTimeStart(const SystemQuery& system, const LocaleQuery& locale) {
  FloatUnit::Current().Reset();
  // Whole device ratios only: the window scales itself at load for the rest, with the
  // logical resolution that the toolkit then reports, so lines and the picture stay sharp.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
  // The application object's setlocale(LC_ALL, "") comes later, while the thread runs; the
  // thread reads only a locale of its own (font_configuration_preload.h).
  font_configuration_.emplace();
  show_command_ = system.StartupShowCommand();
  LoadDecimalMark(locale);
  title_ = QString::fromStdString(ApplicationTitle(system.ExecutablePath()));
  program_name_ = title_.toLocal8Bit();
  argv_[0] = program_name_.data();
  display_start_.emplace(title_);
  if (const std::optional<std::string>& platform = display_start_->Platform()) {
    platform_option_ = "-platform";
    platform_ = QByteArray::fromStdString(*platform);
    argv_[1] = platform_option_.data();
    argv_[2] = platform_.data();
    argc_ = 3;
  }
}

}  // namespace race
