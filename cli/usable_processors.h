#pragma once
// How many processors this process may run on: its affinity mask, as nproc counts them (a
// container or `taskset` may allow fewer than the machine has). At least 1.

namespace race {

unsigned UsableProcessors();

// The threads that compute when --jobs is not given: one a usable processor, but beyond two
// processors one is left to the reader and the writer, which keep busy at full speed (with
// all of them computing, the threads and the program reading the output crowd each other).
unsigned DefaultJobs();

}  // namespace race
