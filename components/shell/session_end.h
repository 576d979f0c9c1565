#pragma once
// SessionEnd: the end of a session as it reaches a Linux program, SIGTERM or SIGHUP (and SIGINT,
// Ctrl+C in a terminal), turned into a call from the loop. The signal handler only writes the
// signal's number into a pipe, which is all that is safe there; a socket notifier reads the pipe
// from the loop and calls `on_end` with the toolkit in a state to close windows.
//
// One object at a time (a second one, or one without a pipe, leaves the signals as they are);
// when it is destroyed the three signals get their earlier handling back.

#include <QObject>

#include <csignal>
#include <functional>
#include <iterator>

class QSocketNotifier;

namespace race {

class SessionEnd : public QObject {
 public:
  explicit SessionEnd(std::function<void()> on_end);
  ~SessionEnd() override;
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

 private:
  static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

  static void Handle(int signal_number);
  void Drain();

  std::function<void()> on_end_;
  int pipe_[2] = {-1, -1};  // read end, write end
  QSocketNotifier* notifier_ = nullptr;
  struct sigaction earlier_[std::size(kSignals)] = {};
};

}  // namespace race
