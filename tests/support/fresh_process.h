#pragma once
// For a case about what a process does only once (loads a plugin, opens a font face): a case
// that ran earlier in the same process may have done it already and hidden it. Such a case runs
// again in a fresh process of the same executable, alone there, and passes its verdict on, so
// it holds whether the executable runs whole or case by case.
//
//   TEST(XpmReaderTest, LoadsNoImageFormatPlugin) {
//     if (!InAFreshProcess()) return;  // the fresh process has given its verdict
//     ...                               // runs only there
//   }

namespace race {

// True in the fresh process. Anywhere else it runs the current case there, fails the case
// with that process's output unless it passed, and returns false.
bool InAFreshProcess();

}  // namespace race
