#pragma once
// How many processors this process may run on: its affinity mask, as nproc counts them (a
// container or `taskset` may allow fewer than the machine has). At least 1.

namespace race {

unsigned UsableProcessors();

}  // namespace race
