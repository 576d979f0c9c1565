#pragma once
// The program's own run with the real main window: the entry inside the application object of
// tests/support/shell_test_main.cpp (boxes taken by a BoxRecorder), and the result grid read as a
// screen reader reads it.

#include "tests/support/grid_reader.h"

#include <functional>

namespace race {

enum class Ending {
  kCloseAfterStep,      // the window is closed for the step once it has run
  kStepEndsTheProgram,  // the step itself must end the loop
};

// Runs the entry with `step` on the loop's first turn, once Form1 is the active window, and
// returns the exit code. With kStepEndsTheProgram a loop that outlives the step is a failure,
// ended by closing the window.
int RunMainWindow(const std::function<void()>& step, Ending ending = Ending::kCloseAfterStep);

// Every cell of Form1's grid, through its accessibility interface.
GridTexts ReadGrid();

}  // namespace race
