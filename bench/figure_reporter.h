#pragma once
// The console's benchmark table, and beside it every counter of every run kept by name, so
// that a benchmark can print its figures plainly once the table is done.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace race {

class FigureReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;

  bool Has(const std::string& name) const { return figures_.count(name) != 0; }
  // The counter's value in the last run that set it; throws std::out_of_range when none did.
  double Figure(const std::string& name) const { return figures_.at(name); }

 private:
  std::map<std::string, double> figures_;
};

}  // namespace race
