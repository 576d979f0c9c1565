// race-table on every processor: ten million diameters piped through it with --jobs 1 and
// with one thread for each processor this process may use (2 and 4 too, in TSV), against cat
// of the same output (the pipe's own cost) and mawk with the same formula on the same input,
// and into /dev/null (the threads' work without the pipe's); its peak resident memory at ten
// million lines and for one line of 100 MB.
//
// The runs take turns within each round, so that a busy moment of the shared machine hits
// them alike; each ratio is taken within one round, and the figures give the median and the
// range of the rounds. The output is counted in bytes, not lines, so that reading it leaves
// the processors to race-table. With RACE_TABLE_BEFORE naming an earlier build's race-table
// (one without --jobs), its single thread takes its turns too, for the speed-up of this one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/figure_reporter.h"
#include "bench/race_table_runs.h"
#include "cli/usable_processors.h"

namespace {

using race::Counting;
using race::Measured;

constexpr int kRounds = 3;
constexpr long kTenMillion = 10'000'000;
constexpr long kLongLine = 100'000'000;

std::string Jobs(unsigned jobs) {
  return std::to_string(jobs);
}

void BM_TenMillionDiametersOnEveryCore(benchmark::State& state) {
  try {
    race::InputFolder folder;
    const std::string input = folder.Input(kTenMillion);
    const unsigned processors = race::UsableProcessors();
    const std::vector<std::string> mawk = {"/usr/bin/mawk", "-f",
                                           folder.File("race.awk", race::kAwkProgram)};
    // The output once, for cat to copy as fast as a pipe takes it.
    const std::string output = folder.Path("radii.tsv");
    race::RunInto({RACE_TABLE_PATH, "--jobs", Jobs(processors)}, input, output);
    const char* before = std::getenv("RACE_TABLE_BEFORE");
    std::vector<unsigned> tsv_jobs = {1};
    for (const unsigned jobs : {2u, 4u}) {
      if (jobs < processors) tsv_jobs.push_back(jobs);
    }
    tsv_jobs.push_back(processors);

    std::map<std::string, std::vector<double>> figures;
    const auto race_table = [&](const std::string& format, unsigned jobs) {
      return race::Run({RACE_TABLE_PATH, "--format", format, "--jobs", Jobs(jobs)}, input,
                       Counting::kBytes);
    };
    for (auto _ : state) {
      for (int round = 0; round < kRounds; ++round) {
        const Measured cat = race::Run({"/bin/cat", output}, "/dev/null", Counting::kBytes);
        const Measured awk = race::Run(mawk, input, Counting::kBytes);
        std::map<unsigned, Measured> tsv;
        for (const unsigned jobs : tsv_jobs)
          tsv[jobs] = race_table("tsv", jobs);
        if (tsv[1].bytes != cat.bytes || tsv[processors].bytes != cat.bytes)
          throw std::runtime_error("the thread counts wrote different amounts");
        for (const unsigned jobs : tsv_jobs) {
          const std::string name = "tsv_" + Jobs(jobs);
          figures["rate_" + name].push_back(static_cast<double>(kTenMillion) / tsv[jobs].seconds);
          figures["speedup_" + name].push_back(tsv[1].seconds / tsv[jobs].seconds);
          figures["cpu_" + name].push_back(tsv[jobs].processor_seconds);
          figures["cat_" + name].push_back(tsv[jobs].seconds / cat.seconds);
          figures["mawk_" + name].push_back(awk.seconds / tsv[jobs].seconds);
          figures["mawk_cpu_" + name].push_back(awk.processor_seconds /
                                                tsv[jobs].processor_seconds);
        }
        // Into /dev/null: the threads' own work, without the pipe's.
        const Measured quiet_one =
            race::RunInto({RACE_TABLE_PATH, "--jobs", "1"}, input, "/dev/null");
        const Measured quiet_all =
            race::RunInto({RACE_TABLE_PATH, "--jobs", Jobs(processors)}, input, "/dev/null");
        figures["speedup_null"].push_back(quiet_one.seconds / quiet_all.seconds);
        figures["rate_null"].push_back(static_cast<double>(kTenMillion) / quiet_all.seconds);
        figures["rate_cat"].push_back(static_cast<double>(kTenMillion) / cat.seconds);
        figures["rate_mawk"].push_back(static_cast<double>(kTenMillion) / awk.seconds);
        for (const char* format : {"csv", "json"}) {
          const Measured one = race_table(format, 1);
          const Measured all = race_table(format, processors);
          const std::string name = std::string(format) + "_" + Jobs(processors);
          figures["rate_" + name].push_back(static_cast<double>(kTenMillion) / all.seconds);
          figures["speedup_" + name].push_back(one.seconds / all.seconds);
          figures["cpu_" + std::string(format) + "_1"].push_back(one.processor_seconds);
        }
        if (before != nullptr) {
          const Measured earlier = race::Run({before}, input, Counting::kBytes);
          figures["before_cpu"].push_back(earlier.processor_seconds / tsv[1].processor_seconds);
          figures["before_wall"].push_back(earlier.seconds / tsv[1].seconds);
        }
      }
      state.SetIterationTime(1);
    }
    state.counters["processors"] = processors;
    for (const auto& [name, values] : figures)
      race::SetSpread(state, name, values);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_TenMillionDiametersOnEveryCore)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_PeakMemoryOnEveryCore(benchmark::State& state) {
  try {
    race::InputFolder folder;
    const std::string many = folder.Input(kTenMillion);
    const std::string garbage = folder.File("garbage.txt", std::string(kLongLine, 'x') + "\n");
    const std::string number = folder.File("number.txt", std::string(kLongLine - 1, ' ') + "1\n");
    const std::string processors = Jobs(race::UsableProcessors());
    for (auto _ : state) {
      for (const std::string& jobs : {std::string("1"), processors}) {
        const std::string name = jobs == "1" ? "1" : "all";
        state.counters["peak_ten_million_" + name] =
            race::PeakAfterAllLines({RACE_TABLE_PATH, "--jobs", jobs}, many, 1 + 7 * kTenMillion);
        // Not a number: the text in JSON's "D" and in the message, which quotes it.
        state.counters["peak_long_garbage_" + name] = race::PeakAfterAllLines(
            {RACE_TABLE_PATH, "--format", "json", "--jobs", jobs}, garbage, 1, 1);
        // A number: its text on each of the seven rows.
        state.counters["peak_long_number_" + name] =
            race::PeakAfterAllLines({RACE_TABLE_PATH, "--jobs", jobs}, number, 8);
      }
      state.SetIterationTime(1);
    }
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_PeakMemoryOnEveryCore)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void PrintThroughput(const race::FigureReporter& figures) {
  const auto processors = static_cast<unsigned>(figures.Figure("processors"));
  std::printf("Ten million diameters, cat of the TSV output: %s diameters/s; mawk: %s\n",
              race::Spread(figures, "rate_cat", 0).c_str(),
              race::Spread(figures, "rate_mawk", 0).c_str());
  for (unsigned jobs = 1; jobs <= processors; ++jobs) {
    const std::string name = "tsv_" + Jobs(jobs);
    if (!figures.Has("rate_" + name)) continue;
    std::printf(
        "Ten million diameters, TSV, --jobs %u: %s diameters/s, %sx --jobs 1 (goal: at least "
        "%.2fx), processor time %s s; %sx cat's time; %sx mawk's throughput (processor time "
        "%sx)\n",
        jobs, race::Spread(figures, "rate_" + name, 0).c_str(),
        race::Spread(figures, "speedup_" + name, 2).c_str(), 0.65 * jobs,
        race::Spread(figures, "cpu_" + name, 2).c_str(),
        race::Spread(figures, "cat_" + name, 2).c_str(),
        race::Spread(figures, "mawk_" + name, 2).c_str(),
        race::Spread(figures, "mawk_cpu_" + name, 2).c_str());
  }
  std::printf(
      "Ten million diameters, TSV into /dev/null, --jobs %u: %s diameters/s, %sx --jobs 1\n",
      processors, race::Spread(figures, "rate_null", 0).c_str(),
      race::Spread(figures, "speedup_null", 2).c_str());
  for (const char* format : {"csv", "json"}) {
    const std::string name = std::string(format) + "_" + Jobs(processors);
    std::printf(
        "Ten million diameters, %s, --jobs %u: %s diameters/s, %sx --jobs 1 (processor time of "
        "--jobs 1: %s s)\n",
        format, processors, race::Spread(figures, "rate_" + name, 0).c_str(),
        race::Spread(figures, "speedup_" + name, 2).c_str(),
        race::Spread(figures, "cpu_" + std::string(format) + "_1", 2).c_str());
  }
  if (figures.Has("before_cpu")) {
    std::printf(
        "Ten million diameters, TSV, --jobs 1 against RACE_TABLE_BEFORE: %sx faster in "
        "processor time, %sx in wall-clock time (goal: at least 1.3x)\n",
        race::Spread(figures, "before_cpu", 2).c_str(),
        race::Spread(figures, "before_wall", 2).c_str());
  }
}

void PrintFigures(const race::FigureReporter& figures) {
  std::printf("\n");
  if (figures.Has("processors")) PrintThroughput(figures);
  if (figures.Has("peak_ten_million_1")) {
    for (const char* name : {"1", "all"}) {
      std::printf(
          "Peak resident memory, --jobs %s: %.1f MiB at ten million lines; one line of 100 MB: "
          "%.1f MiB not a number (JSON), %.1f MiB a number (TSV) (goal: about three times the "
          "line at most)\n",
          std::string(name) == "1" ? "1" : "of every processor",
          figures.Figure(std::string("peak_ten_million_") + name),
          figures.Figure(std::string("peak_long_garbage_") + name),
          figures.Figure(std::string("peak_long_number_") + name));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  race::FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintFigures(reporter);
  benchmark::Shutdown();
  return 0;
}
