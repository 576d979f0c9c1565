/*
 * Counts the processors the affinity mask allows. When that gives no positive count, it falls back
 * to hardware_concurrency, and then to 1.
 */
#include "cli/usable_processors.h"

#include <sched.h>

#include <thread>

namespace race {

unsigned UsableProcessors() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

}  // namespace race
