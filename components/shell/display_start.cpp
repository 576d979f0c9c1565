#include "components/shell/display_start.h"

#include <fcntl.h>     // fcntl: a private copy of standard error
#include <sys/mman.h>  // memfd_create: the held output, in memory
#include <unistd.h>    // dup2, write, _exit: all that may run once the toolkit has given up

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace race {

namespace {

// The toolkit's message handler is a plain function, called from any of its threads.
std::mutex watch_mutex;
DisplayStart* watching = nullptr;
QtMessageHandler passed_on = nullptr;  // the handler before the watch

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

bool IsSet(const std::optional<std::string>& value) {
  return value && !value->empty();
}

std::string Described(const char* name, const std::optional<std::string>& value) {
  return value ? std::string(name) + "=\"" + *value + '"' : std::string(name) + " not set";
}

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) return;
    data += written;
    size -= static_cast<size_t>(written);
  }
}

}  // namespace

DisplaySettings DisplaySettings::FromEnvironment() {
  return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("QT_QPA_PLATFORM")};
}

std::optional<std::string> ChosenPlatform(const DisplaySettings& settings) {
  if (IsSet(settings.platform) || IsSet(settings.x11) || !IsSet(settings.wayland))
    return std::nullopt;
  return "wayland";
}

std::string NoDisplayText(const std::string& program, const DisplaySettings& settings) {
  std::string text = program + ": no X11 or Wayland display could be opened (" +
                     Described("DISPLAY", settings.x11) + ", " +
                     Described("WAYLAND_DISPLAY", settings.wayland);
  if (settings.platform) text += ", " + Described("QT_QPA_PLATFORM", settings.platform);
  return text + ')';
}

DisplayStart::DisplayStart(const QString& program)
    : program_(program.toStdString()),
      settings_(DisplaySettings::FromEnvironment()),
      platform_(ChosenPlatform(settings_)) {
  const std::lock_guard lock(watch_mutex);
  if (watching) return;  // a second application object fails in the toolkit itself
  watching = this;
  passed_on = qInstallMessageHandler(&DisplayStart::Watch);
  // Without a standard error there is nothing to hold, and the line goes nowhere either.
  error_out_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  held_ = error_out_ < 0 ? -1 : ::memfd_create("race-held-stderr", MFD_CLOEXEC);
  if (held_ >= 0) ::dup2(held_, STDERR_FILENO);
}

DisplayStart::~DisplayStart() {
  Connected();
}

void DisplayStart::Connected() {
  const std::lock_guard lock(watch_mutex);
  if (watching != this) return;
  qInstallMessageHandler(passed_on);
  watching = nullptr;
  if (held_ >= 0) {
    std::fflush(stderr);
    ::dup2(error_out_, STDERR_FILENO);
    char buffer[4096];
    for (off_t at = 0;;) {
      const ssize_t read = ::pread(held_, buffer, sizeof buffer, at);
      if (read <= 0) break;
      WriteAll(STDERR_FILENO, buffer, static_cast<size_t>(read));
      at += read;
    }
    ::close(held_);
  }
  if (error_out_ >= 0) ::close(error_out_);
}

void DisplayStart::Watch(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // The toolkit gives up on the display with a fatal message and would abort right after it.
  if (type == QtFatalMsg) {
    const std::lock_guard lock(watch_mutex);
    if (watching) watching->Fail();
  }
  passed_on(type, context, text);
}

void DisplayStart::Fail() const {
  const std::string line = NoDisplayText(program_, settings_) + '\n';
  WriteAll(error_out_ >= 0 ? error_out_ : STDERR_FILENO, line.data(), line.size());
  ::_exit(1);
}

}  // namespace race
