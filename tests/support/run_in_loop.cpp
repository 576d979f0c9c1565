/*
 * Queues work on the application object so that it runs from inside the event loop; RunInLoop
 * drives a loop just long enough for one step.
 */
#include "tests/support/run_in_loop.h"

#include <QCoreApplication>

namespace race {

void OnTheLoopsNextTurn(std::function<void()> step) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(step), Qt::QueuedConnection);
}

int RunInLoop(const std::function<void()>& step) {
  // The exit is queued only from inside this turn, so the loop ends on a later turn, after step
  // has returned.
  OnTheLoopsNextTurn([&step] {
    step();
    OnTheLoopsNextTurn([] { QCoreApplication::exit(0); });
  });
  return QCoreApplication::exec();
}

}  // namespace race
