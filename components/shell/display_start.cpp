#include "components/shell/display_start.h"

#include "core/errors.h"

#include <fcntl.h>     // fcntl: a private copy of standard error
#include <sys/mman.h>  // memfd_create: the held output, in memory
#include <unistd.h>    // dup2, write, _exit: all that may run once the toolkit has given up

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <cstdio>
#include <mutex>

namespace race {

namespace {

// The toolkit's message handler is a plain function, called from any of its threads.
std::mutex watch_mutex;
DisplayStart* watching = nullptr;
QtMessageHandler passed_on = nullptr;  // the handler before the watch

// Below this the toolkit has no image format for the screen and paints nothing.
constexpr int kLeastBitsPerPixel = 16;

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) return;
    data += written;
    size -= static_cast<size_t>(written);
  }
}

void WriteAll(int fd, const std::string& text) {
  WriteAll(fd, text.data(), text.size());
}

// How the window system's refusal reaches the toolkit: the X11 and the Wayland plugin's words.
bool IsDisplayRefusal(const QMessageLogContext& context, const QString& text) {
  const bool x11 = context.category != nullptr && qstrcmp(context.category, "qt.qpa.xcb") == 0 &&
                   text.startsWith(QLatin1String("could not connect to display"));
  return x11 || text.startsWith(QLatin1String("Failed to create wl_display"));
}

}  // namespace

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
  Release(true);
}

void DisplayStart::Connected() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const bool shallow = screen != nullptr && screen->depth() < kLeastBitsPerPixel;
  // A failure shows its line only, as without a display.
  Release(!shallow);
  if (shallow) throw Exception(ShallowScreenText(program_, screen->depth(), kLeastBitsPerPixel));
}

void DisplayStart::Release(bool pass_on) {
  const std::lock_guard lock(watch_mutex);
  if (watching != this) return;
  qInstallMessageHandler(passed_on);
  watching = nullptr;
  if (held_ >= 0) {
    std::fflush(stderr);
    ::dup2(error_out_, STDERR_FILENO);
    if (pass_on) PassOnHeld();
    ::close(held_);
  }
  if (error_out_ >= 0) ::close(error_out_);
}

void DisplayStart::PassOnHeld() const {
  if (held_ < 0 || error_out_ < 0) return;
  char buffer[4096];
  for (off_t at = 0;;) {
    const ssize_t read = ::pread(held_, buffer, sizeof buffer, at);
    if (read <= 0) break;
    WriteAll(error_out_, buffer, static_cast<size_t>(read));
    at += read;
  }
}

void DisplayStart::Watch(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  {
    const std::lock_guard lock(watch_mutex);
    if (watching && IsDisplayRefusal(context, text)) watching->display_refused_ = true;
    // The toolkit gives up with a fatal message and would abort right after it.
    if (watching && type == QtFatalMsg) watching->Fail(text);
  }
  passed_on(type, context, text);
}

void DisplayStart::Fail(const QString& text) const {
  const int out = error_out_ >= 0 ? error_out_ : STDERR_FILENO;
  if (display_refused_) {
    WriteAll(out, NoDisplayText(program_, settings_) + '\n');
  } else {
    std::fflush(stderr);
    PassOnHeld();
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
      WriteAll(out, program_ + ": " + line.toStdString() + '\n');
  }
  ::_exit(1);
}

}  // namespace race
