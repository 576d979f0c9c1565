// race-table on one thread as scripts run it: a million diameters piped through it, in each
// format, against mawk (Debian's awk) computing the same formula in doubles with printf
// "%.15g" on the same input, in the same run; and its peak resident memory for a thousand and
// a million lines. race_table_threads_bench measures every processor.
//
// The runs of race-table and mawk take turns, so that a busy moment of the shared machine
// hits them alike; each ratio is taken within one round, and the figures give the median and
// the range of the rounds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/figure_reporter.h"
#include "bench/race_table_runs.h"

namespace {

using race::InputFolder;
using race::Measured;
using race::SetSpread;

// Each round runs mawk once and race-table once per format, so five rounds give five ratios and
// rates for each.
constexpr int kRounds = 5;
constexpr long kMillion = 1'000'000;
// The small input for the memory comparison: the peak for a million lines against a thousand shows
// whether memory grows with the input.
constexpr long kThousand = 1'000;

// One iteration holds every round. Each ratio divides mawk's seconds by race-table's from the same
// round, so a value above 1 means race-table was faster at that moment.
void BM_MillionDiametersAgainstMawk(benchmark::State& state) {
  try {
    InputFolder folder;
    // Made once and reused by every run, so mawk and each format read identical diameters.
    const std::string input = folder.Input(kMillion);
    const std::vector<std::string> mawk = {"/usr/bin/mawk", "-f",
                                           folder.File("race.awk", race::kAwkProgram)};
    const char* formats[] = {"tsv", "csv", "json"};
    std::map<std::string, std::vector<double>> ratios;
    std::map<std::string, std::vector<double>> rates;
    for (auto _ : state) {
      for (int round = 0; round < kRounds; ++round) {
        const Measured awk = race::Run(mawk, input);
        // A million over the run's seconds; for example, a run of 0.5 s gives 2,000,000 diameters
        // a second.
        rates["mawk"].push_back(static_cast<double>(kMillion) / awk.seconds);
        for (const char* format : formats) {
          const Measured race =
              race::Run({RACE_TABLE_PATH, "--jobs", "1", "--format", format}, input);
          // JSON's line layout differs from the table formats' (see lines_owed below), so it is
          // not compared. A tsv or csv mismatch ends the whole benchmark through the catch.
          if (std::string(format) != "json" && race.lines != awk.lines)
            throw std::runtime_error("race-table and mawk wrote different numbers of lines");
          rates[format].push_back(static_cast<double>(kMillion) / race.seconds);
          // For example, mawk taking 6 s and race-table 2 s gives 3, the tsv goal's threshold.
          ratios[format].push_back(awk.seconds / race.seconds);
          // The same ratio in processor seconds, kept under the format's name with _cpu so it is
          // printed beside the wall ratio.
          ratios[std::string(format) + "_cpu"].push_back(awk.processor_seconds /
                                                         race.processor_seconds);
        }
      }
      // A fixed second per iteration: the table's own time means nothing here, and the figures
      // come from the counters.
      state.SetIterationTime(1);
    }
    // The ratio_ and rate_ prefixes are the names PrintFigures asks Spread for.
    for (const auto& [name, values] : ratios)
      SetSpread(state, "ratio_" + name, values);
    for (const auto& [name, values] : rates)
      SetSpread(state, "rate_" + name, values);
  } catch (const std::exception& error) {
    // A thrown error, such as the line mismatch, marks this benchmark skipped with its message
    // instead of ending the program.
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_MillionDiametersAgainstMawk)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// For tsv and json, keeps the highest peak resident memory of three runs at each size, so one
// lucky run does not hide growth.
void BM_PeakMemoryThousandAgainstMillion(benchmark::State& state) {
  try {
    InputFolder folder;
    const std::string thousand = folder.Input(kThousand);
    const std::string million = folder.Input(kMillion);
    for (auto _ : state) {
      for (const char* format : {"tsv", "json"}) {
        double small = 0;
        double large = 0;
        for (int round = 0; round < 3; ++round) {
          // Lines owed: one per diameter in json, one plus seven per diameter otherwise; for
          // example, a thousand diameters in tsv owe 7001.
          const auto lines_owed = [&](long count) {
            return std::string(format) == "json" ? count : 1 + 7 * count;
          };
          const std::vector<std::string> arguments = {RACE_TABLE_PATH, "--jobs", "1", "--format",
                                                      format};
          small =
              std::max(small, race::PeakAfterAllLines(arguments, thousand, lines_owed(kThousand)));
          large =
              std::max(large, race::PeakAfterAllLines(arguments, million, lines_owed(kMillion)));
        }
        // Set after the three rounds, so each counter holds their maximum, printed as MiB below.
        state.counters[std::string("peak_thousand_") + format] = small;
        state.counters[std::string("peak_million_") + format] = large;
      }
      state.SetIterationTime(1);
    }
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_PeakMemoryThousandAgainstMillion)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void PrintFigures(const race::FigureReporter& figures) {
  std::printf("\n");
  // A filtered-out benchmark leaves its counters missing, and Figure would throw on them, so its
  // lines are skipped.
  if (figures.Has("ratio_tsv")) {
    std::printf("A million diameters, mawk: %s diameters/s\n",
                race::Spread(figures, "rate_mawk", 0).c_str());
    for (const char* format : {"tsv", "csv", "json"}) {
      const std::string name = format;
      std::printf(
          "A million diameters, race-table --format %s: %s diameters/s, %sx mawk's "
          "throughput (processor time: %sx)%s\n",
          format, race::Spread(figures, "rate_" + name, 0).c_str(),
          race::Spread(figures, "ratio_" + name, 2).c_str(),
          race::Spread(figures, "ratio_" + name + "_cpu", 2).c_str(),
          name == "tsv" ? " (goal: at least 3x)" : "");
    }
  }
  if (figures.Has("peak_million_tsv")) {
    for (const char* format : {"tsv", "json"}) {
      const std::string name = format;
      const double small = figures.Figure("peak_thousand_" + name);
      const double large = figures.Figure("peak_million_" + name);
      // The difference shows growth with input size; for example, 3.10 and 3.60 MiB print +0.50
      // MiB against the 1 MB goal.
      std::printf(
          "Peak resident memory, --format %s: %.2f MiB for a thousand lines, %.2f MiB for a "
          "million: %+.2f MiB (goal: within 1 MB)\n",
          format, small, large, large - small);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Keeps the counters while the table prints, so PrintFigures can read them once every benchmark
  // has run.
  race::FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintFigures(reporter);
  benchmark::Shutdown();
  return 0;
}
