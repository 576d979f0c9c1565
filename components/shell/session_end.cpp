#include "components/shell/session_end.h"

#include <QSocketNotifier>

#include <fcntl.h>   // O_NONBLOCK, O_CLOEXEC
#include <unistd.h>  // pipe2, read, write, close

#include <atomic>
#include <cerrno>
#include <utility>

namespace race {

namespace {

// The handler reaches the pipe only through this; -1 while no SessionEnd exists.
std::atomic<int> signal_pipe{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only use lock-free atomics");

}  // namespace

SessionEnd::SessionEnd(std::function<void()> on_end) : on_end_(std::move(on_end)) {
  // Without the pipe the signals keep the handling they had; nothing else can be done.
  if (signal_pipe.load() >= 0) return;
  // Non-blocking: a handler must never wait on a full pipe, and the drain stops when it is empty.
  if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) return;
  signal_pipe.store(pipe_[1]);
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SessionEnd::Drain);

  struct sigaction action = {};
  action.sa_handler = &SessionEnd::Handle;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &action, &earlier_[i]);
}

SessionEnd::~SessionEnd() {
  if (!notifier_) return;
  for (size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &earlier_[i], nullptr);
  signal_pipe.store(-1);
  delete notifier_;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void SessionEnd::Handle(int signal_number) {
  const int saved_errno = errno;
  const char byte = static_cast<char>(signal_number);
  const int fd = signal_pipe.load();
  if (fd >= 0) {
    // A full pipe has a wake-up in it already, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = saved_errno;
}

void SessionEnd::Drain() {
  char bytes[64];
  bool signalled = false;
  while (::read(pipe_[0], bytes, sizeof bytes) > 0)
    signalled = true;
  if (signalled) on_end_();
}

}  // namespace race
