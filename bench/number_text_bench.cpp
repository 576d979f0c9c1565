// The number texts against the C++ and C library conversions on the same inputs, and one whole
// calculation. Prints the ratios that matter after the table of timings.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/extended.h"
#include "core/number_text.h"
#include "core/radius_table.h"

namespace {

// Doubles spread over many magnitudes, as radii of all sizes would be.
const std::vector<double>& Values() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> significand(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::vector<double> v(1024);
    for (double& x : v)
      x = significand(random) * std::pow(10.0, exponent(random));
    return v;
  }();
  return values;
}

// The same values as texts of 15, 16 and 17 significant digits.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    int digits = 15;
    for (const double x : Values()) {
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, "%.*g", digits, x);
      t.emplace_back(buffer);
      digits = digits == 17 ? 15 : digits + 1;
    }
    return t;
  }();
  return texts;
}

std::vector<race::Extended> WidenedValues() {
  std::vector<race::Extended> wide;
  race::FaultFlags flags;
  for (const double x : Values())
    wide.push_back(race::FromDouble(x, flags));
  return wide;
}

void BM_FormatFloatGeneral(benchmark::State& state) {
  const std::vector<race::Extended> values = WidenedValues();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(race::FormatFloatGeneral(values[i++ % values.size()]));
  }
}
BENCHMARK(BM_FormatFloatGeneral);

void BM_ToCharsGeneral15(benchmark::State& state) {
  const std::vector<double>& values = Values();
  std::size_t i = 0;
  for (auto _ : state) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, values[i++ % values.size()],
                                      std::chars_format::general, 15);
    benchmark::DoNotOptimize(result.ptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ToCharsGeneral15);

void BM_Snprintf15g(benchmark::State& state) {
  const std::vector<double>& values = Values();
  std::size_t i = 0;
  for (auto _ : state) {
    char buffer[64];
    benchmark::DoNotOptimize(
        std::snprintf(buffer, sizeof buffer, "%.15g", values[i++ % values.size()]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Snprintf15g);

void BM_ParseFloatText(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(race::ParseFloatText(texts[i++ % texts.size()]));
}
BENCHMARK(BM_ParseFloatText);

void BM_FromChars(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& text = texts[i++ % texts.size()];
    double value;
    std::from_chars(text.data(), text.data() + text.size(), value);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_FromChars);

void BM_Strtod(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtod(texts[i++ % texts.size()].c_str(), nullptr));
  }
}
BENCHMARK(BM_Strtod);

void BM_Calculate(benchmark::State& state) {
  race::TRadiusTable table;
  table.SetHeaders();
  for (auto _ : state) {
    table.Calculate("12.7");  // a half-inch ball
    benchmark::DoNotOptimize(table.Cell(2, 7).data());
  }
}
BENCHMARK(BM_Calculate);

// Keeps each benchmark's processor time per iteration for the ratios: on a shared machine
// the wall-clock time also counts the other programs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      nanoseconds_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    PrintRatio("FormatFloatGeneral / to_chars(general, 15)", "BM_FormatFloatGeneral",
               "BM_ToCharsGeneral15", 1.0);
    PrintRatio("FormatFloatGeneral / snprintf(%.15g)     ", "BM_FormatFloatGeneral",
               "BM_Snprintf15g", 1.0);
    PrintRatio("ParseFloatText / strtod                  ", "BM_ParseFloatText", "BM_Strtod", 1.0);
    PrintRatio("ParseFloatText / from_chars              ", "BM_ParseFloatText", "BM_FromChars", 0);
    const auto calculate = nanoseconds_.find("BM_Calculate");
    if (calculate != nanoseconds_.end()) {
      std::printf("Calculate: %.0f ns (goal: under 2000 ns)\n", calculate->second);
    }
  }

 private:
  void PrintRatio(const char* label, const char* ours, const char* theirs, double goal) const {
    const auto a = nanoseconds_.find(ours);
    const auto b = nanoseconds_.find(theirs);
    if (a == nanoseconds_.end() || b == nanoseconds_.end()) return;
    std::printf("%s %.2fx", label, a->second / b->second);
    if (goal > 0) std::printf(" (goal: at most %.1fx)", goal);
    std::printf("\n");
  }

  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
