/*
 * Copies every run's counters into the name map before the console table prints, so later runs
 * overwrite earlier ones.
 */
#include "bench/figure_reporter.h"

namespace race {

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    for (const auto& [name, counter] : run.counters)
      figures_[name] = counter.value;
  }
  ConsoleReporter::ReportRuns(runs);
}

}  // namespace race
