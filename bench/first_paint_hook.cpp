/*
 * The application-wide event filter spots paints of the watched window and queues AfterPaintPass
 * once per pass. That call reports and closes the window only once `ready` holds.
 */
#include "bench/first_paint_hook.h"

#include <QCoreApplication>
#include <QEvent>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace race {

FirstPaintHook::FirstPaintHook(std::function<QWidget*()> window, std::function<bool()> ready)
    : window_(std::move(window)), ready_(std::move(ready)) {
  // Filtering on the application sees every widget's paints, so the window may appear after the
  // hook exists.
  QCoreApplication::instance()->installEventFilter(this);
}

double FirstPaintHook::Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double FirstPaintHook::ProcessorTime() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool FirstPaintHook::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Paint || reported_ || pass_pending_ || !watched->isWidgetType())
    return false;
  QWidget* window = window_();
  if (!window || static_cast<QWidget*>(watched)->window() != window) return false;
  // The whole pass (every widget painted, the window flushed) ends before a queued call runs.
  pass_pending_ = true;
  QMetaObject::invokeMethod(this, &FirstPaintHook::AfterPaintPass, Qt::QueuedConnection);
  return false;
}

void FirstPaintHook::AfterPaintPass() {
  // Cleared before the ready check, so a pass drawn before the picture is decoded lets the next
  // paint queue another check.
  pass_pending_ = false;
  if (!ready_()) return;
  reported_ = true;
  QWidget* window = window_();
  std::printf("painted %.9f %.6f %dx%d\n", Now(), ProcessorTime(), window->width(),
              window->height());
  std::fflush(stdout);
  window->close();
}

}  // namespace race
