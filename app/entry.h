#pragma once
// The program's own steps, once the application object exists: initialise it, create the
// main window Form1, run the loop. A failure before the loop runs is shown in the
// "Application Error" box and ends the program with exit code 1; otherwise the exit code is 0.

namespace race {

class TApplication;

int RunEntry(TApplication& application);

}  // namespace race
