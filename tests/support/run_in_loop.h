#pragma once
// Steps that must run inside the event loop, as the program's own events do: a modal box, a
// deferred close or an error guard only behave as in the program from there.

#include <functional>

namespace race {

// Queues `step` for the loop's next turn; it runs once some loop (exec() or the program's entry)
// turns.
void OnTheLoopsNextTurn(std::function<void()> step);

// Runs `step` from inside the loop, then ends the loop; returns what exec() returned.
int RunInLoop(const std::function<void()>& step);

}  // namespace race
