// The number texts against the C++ and C library conversions on the same inputs, and one whole
// calculation. Prints the ratios that matter after the table of timings. On a shared machine
// compare them within one run of
//   number_text_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// where the repetitions of all benchmarks are interleaved, so that a busy moment hits them alike.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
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

// The same texts without the std::string: what a caller that keeps its own strings pays.
void BM_FormatFloatGeneralToBuffer(benchmark::State& state) {
  const std::vector<race::Extended> values = WidenedValues();
  std::size_t i = 0;
  race::NumberTextBuffer buffer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(race::FormatFloatGeneral(values[i++ % values.size()], buffer).data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FormatFloatGeneralToBuffer);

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
// the wall-clock time also counts the other programs. With --benchmark_repetitions the
// median of the repetitions is used, so that one disturbed repetition does not decide.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Iteration) {
        repetitions_[name].push_back(run.GetAdjustedCPUTime());
      } else if (run.aggregate_name == "median") {
        medians_[name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() {
    const double format = Nanoseconds("BM_FormatFloatGeneral");
    const double to_buffer = Nanoseconds("BM_FormatFloatGeneralToBuffer");
    const double to_chars = Nanoseconds("BM_ToCharsGeneral15");
    const double snprintf_15g = Nanoseconds("BM_Snprintf15g");
    const double parse = Nanoseconds("BM_ParseFloatText");
    const double c_strtod = Nanoseconds("BM_Strtod");
    const double from_chars = Nanoseconds("BM_FromChars");
    const double calculate = Nanoseconds("BM_Calculate");
    std::printf("\nProcessor time per call, median of the repetitions:\n");
    PrintRatio("FormatFloatGeneral / to_chars(general, 15)", format, to_chars, "at most 1.00x");
    PrintRatio("  the same into a buffer / to_chars       ", to_buffer, to_chars, nullptr);
    PrintRatio("FormatFloatGeneral / snprintf(%.15g)      ", format, snprintf_15g, nullptr);
    PrintRatio("ParseFloatText / strtod                   ", parse, c_strtod, "at most 1.00x");
    PrintRatio("ParseFloatText / from_chars               ", parse, from_chars, nullptr);
    if (calculate > 0) std::printf("Calculate: %.0f ns (goal: under 2000 ns)\n", calculate);
    if (format > 0 && to_chars > 0 && parse > 0 && c_strtod > 0 && calculate > 0) {
      std::printf(
          "Summary: FormatFloatGeneral %.0f ns = %.2fx to_chars (%.0f ns); ParseFloatText %.0f "
          "ns = %.2fx strtod (%.0f ns); Calculate %.0f ns\n",
          format, format / to_chars, to_chars, parse, parse / c_strtod, c_strtod, calculate);
    }
  }

 private:
  // 0 when the benchmark did not run (filtered out).
  double Nanoseconds(const std::string& name) {
    const auto median = medians_.find(name);
    if (median != medians_.end()) return median->second;
    const auto times = repetitions_.find(name);
    if (times == repetitions_.end()) return 0;
    std::vector<double>& t = times->second;
    std::sort(t.begin(), t.end());
    const std::size_t middle = t.size() / 2;
    return t.size() % 2 != 0 ? t[middle] : (t[middle - 1] + t[middle]) / 2;
  }

  static void PrintRatio(const char* label, double ours, double theirs, const char* goal) {
    if (ours <= 0 || theirs <= 0) return;
    std::printf("%s %.2fx (%.1f ns / %.1f ns)", label, ours / theirs, ours, theirs);
    if (goal != nullptr) std::printf(", goal: %s", goal);
    std::printf("\n");
  }

  std::map<std::string, double> medians_;
  std::map<std::string, std::vector<double>> repetitions_;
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
