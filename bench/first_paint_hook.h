#pragma once
// Tells the start-up benchmark when a window has been painted completely for the first time:
// it watches every paint of the window's widgets and, once the paint pass in which `ready`
// first holds has finished, writes "painted SECONDS PROCESSOR WIDTHxHEIGHT" to the standard
// output (SECONDS on the monotonic clock, which the benchmark also reads before it starts the
// process; PROCESSOR the seconds of processor time the process has used so far) and closes
// the window.

#include <QObject>
#include <QWidget>

#include <functional>

namespace race {

class FirstPaintHook : public QObject {
 public:
  // `window` gives the window to watch, or nullptr while it does not exist yet; `ready` says
  // whether what has been painted so far is the whole first picture.
  FirstPaintHook(std::function<QWidget*()> window, std::function<bool()> ready);

  // Reads the monotonic clock in seconds, as the benchmark does.
  static double Now();
  // The processor time of the whole process so far, user and system, in seconds.
  static double ProcessorTime();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AfterPaintPass();

  std::function<QWidget*()> window_;
  std::function<bool()> ready_;
  bool pass_pending_ = false;
  bool reported_ = false;
};

}  // namespace race
