// race-table as scripts run it: a million diameters piped through it, in each format, against
// mawk (Debian's awk) computing the same formula in doubles with printf "%.15g" on the same
// input, in the same run; and its peak resident memory for a thousand and a million lines.
//
// The runs of race-table and mawk take turns, so that a busy moment of the shared machine
// hits them alike; each ratio is taken within one round, and the figures give the median and
// the range of the rounds.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>  // wait4's processor times
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/figure_reporter.h"

extern char** environ;

namespace {

constexpr int kRounds = 5;
constexpr long kMillion = 1'000'000;
constexpr long kThousand = 1'000;

// The formula as awk writes it; race-table's order of extended operations is its own.
constexpr const char* kAwkProgram =
    "BEGIN { two_pi = 6.283185307179586; print \"D\\tN\\tвнутр.\\tвнешн.\" }\n"
    "{ d = $0 + 0\n"
    "  for (n = 21; n <= 27; n++) {\n"
    "    inner = n * d / two_pi - d / 2\n"
    "    printf \"%s\\t%d\\t%.15g\\t%.15g\\n\", $0, n, inner, inner + d } }\n";

struct Measured {
  double seconds = 0;            // wall clock, start to end
  double processor_seconds = 0;  // user and system time of the process
  long lines = 0;                // lines of output, to see that both did the same work
};

// Diameters as people type them: 1 to 17 significant digits, from 0.001 to 1000.
std::string WriteInput(const std::string& folder, long count) {
  const std::string path = folder + "/diameters-" + std::to_string(count) + ".txt";
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  std::mt19937_64 random(42);
  std::uniform_int_distribution<int> digits(1, 17);
  std::uniform_real_distribution<double> exponent(-3.0, 3.0);
  for (long i = 0; i < count; ++i)
    std::fprintf(file, "%.*g\n", digits(random), std::pow(10.0, exponent(random)));
  std::fclose(file);
  return path;
}

// Runs `arguments` with standard input from `input_path` and standard output into a pipe
// that this process reads, as the next program of a pipeline would.
Measured Run(const std::vector<std::string>& arguments, const std::string& input_path) {
  int output[2];
  if (pipe(output) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  posix_spawn_file_actions_addclose(&actions, output[1]);
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  char locale[] = "LC_ALL=C";
  char* env[] = {locale, nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  if (error != 0) {
    close(output[0]);
    throw std::runtime_error("cannot start " + arguments[0]);
  }
  Measured measured;
  std::vector<char> buffer(1 << 16);
  for (ssize_t count; (count = read(output[0], buffer.data(), buffer.size())) > 0;)
    measured.lines += std::count(buffer.data(), buffer.data() + count, '\n');
  close(output[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  measured.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(arguments[0] + " did not end with exit code 0");
  measured.processor_seconds =
      static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return measured;
}

// The peak resident memory of race-table after it has answered every line of `input_path`,
// in MiB. The input comes through a pipe that stays open, so the process waits for more
// (having written all it owes) while its own high-water mark, VmHWM, is read. The rusage of
// a spawned child cannot tell it: the spawn shares this process's memory until the exec,
// and the child's figure starts from ours.
double PeakAfterAllLines(const std::string& format, const std::string& input_path, long count) {
  std::ifstream file(input_path, std::ios::binary);
  const std::string input((std::istreambuf_iterator<char>(file)), {});
  int to_race[2];
  int from_race[2];
  if (pipe(to_race) != 0 || pipe(from_race) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_race[0], 0);
  posix_spawn_file_actions_adddup2(&actions, from_race[1], 1);
  for (const int fd : {to_race[0], to_race[1], from_race[0], from_race[1]})
    posix_spawn_file_actions_addclose(&actions, fd);
  std::string format_argument = format;
  char* argv[] = {const_cast<char*>(RACE_TABLE_PATH), const_cast<char*>("--format"),
                  format_argument.data(), nullptr};
  char locale[] = "LC_ALL=C";
  char* env[] = {locale, nullptr};
  pid_t pid;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv, env);
  posix_spawn_file_actions_destroy(&actions);
  close(to_race[0]);
  close(from_race[1]);
  if (error != 0) throw std::runtime_error("cannot start race-table");
  std::thread feeder([&] {
    for (std::size_t at = 0; at < input.size();) {
      const ssize_t written = write(to_race[1], input.data() + at, input.size() - at);
      if (written <= 0) return;
      at += static_cast<std::size_t>(written);
    }
  });
  const long lines_owed = format == "json" ? count : 1 + 7 * count;
  long lines = 0;
  std::vector<char> buffer(1 << 16);
  while (lines < lines_owed) {
    const ssize_t got = read(from_race[0], buffer.data(), buffer.size());
    if (got <= 0) break;
    lines += std::count(buffer.data(), buffer.data() + got, '\n');
  }
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  double peak_mib = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) peak_mib = std::stod(line.substr(6)) / 1024.0;
  }
  feeder.join();
  close(to_race[1]);
  while (read(from_race[0], buffer.data(), buffer.size()) > 0) {
  }
  close(from_race[0]);
  int exit_status = 0;
  waitpid(pid, &exit_status, 0);
  if (lines != lines_owed || peak_mib == 0 || !WIFEXITED(exit_status) ||
      WEXITSTATUS(exit_status) != 0)
    throw std::runtime_error("race-table did not answer every line");
  return peak_mib;
}

class InputFolder {
 public:
  InputFolder() {
    char name[] = "/tmp/race-table-bench-XXXXXX";
    if (mkdtemp(name) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = name;
  }
  ~InputFolder() {
    for (const std::string& file : files_)
      std::remove(file.c_str());
    rmdir(path_.c_str());
  }
  InputFolder(const InputFolder&) = delete;
  InputFolder& operator=(const InputFolder&) = delete;

  std::string Input(long count) {
    files_.push_back(WriteInput(path_, count));
    return files_.back();
  }

  std::string File(const std::string& name, const char* text) {
    files_.push_back(path_ + "/" + name);
    std::FILE* file = std::fopen(files_.back().c_str(), "w");
    if (file == nullptr) throw std::runtime_error("cannot write " + files_.back());
    std::fputs(text, file);
    std::fclose(file);
    return files_.back();
  }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void SetSpread(benchmark::State& state, const std::string& name,
               const std::vector<double>& values) {
  state.counters[name] = Median(values);
  state.counters[name + "_min"] = *std::min_element(values.begin(), values.end());
  state.counters[name + "_max"] = *std::max_element(values.begin(), values.end());
}

void BM_MillionDiametersAgainstMawk(benchmark::State& state) {
  try {
    InputFolder folder;
    const std::string input = folder.Input(kMillion);
    const std::vector<std::string> mawk = {"/usr/bin/mawk", "-f",
                                           folder.File("race.awk", kAwkProgram)};
    const char* formats[] = {"tsv", "csv", "json"};
    std::map<std::string, std::vector<double>> ratios;
    std::map<std::string, std::vector<double>> rates;
    for (auto _ : state) {
      for (int round = 0; round < kRounds; ++round) {
        const Measured awk = Run(mawk, input);
        rates["mawk"].push_back(static_cast<double>(kMillion) / awk.seconds);
        for (const char* format : formats) {
          const Measured race = Run({RACE_TABLE_PATH, "--format", format}, input);
          if (std::string(format) != "json" && race.lines != awk.lines)
            throw std::runtime_error("race-table and mawk wrote different numbers of lines");
          rates[format].push_back(static_cast<double>(kMillion) / race.seconds);
          ratios[format].push_back(awk.seconds / race.seconds);
          ratios[std::string(format) + "_cpu"].push_back(awk.processor_seconds /
                                                         race.processor_seconds);
        }
      }
      state.SetIterationTime(1);
    }
    for (const auto& [name, values] : ratios)
      SetSpread(state, "ratio_" + name, values);
    for (const auto& [name, values] : rates)
      SetSpread(state, "rate_" + name, values);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_MillionDiametersAgainstMawk)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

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
          small = std::max(small, PeakAfterAllLines(format, thousand, kThousand));
          large = std::max(large, PeakAfterAllLines(format, million, kMillion));
        }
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

// "median (min-max)" of one figure over the rounds.
std::string Spread(const race::FigureReporter& figures, const std::string& name, int decimals) {
  char text[96];
  std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, figures.Figure(name), decimals,
                figures.Figure(name + "_min"), decimals, figures.Figure(name + "_max"));
  return text;
}

void PrintFigures(const race::FigureReporter& figures) {
  std::printf("\n");
  if (figures.Has("ratio_tsv")) {
    std::printf("A million diameters, mawk: %s diameters/s\n",
                Spread(figures, "rate_mawk", 0).c_str());
    for (const char* format : {"tsv", "csv", "json"}) {
      const std::string name = format;
      std::printf(
          "A million diameters, race-table --format %s: %s diameters/s, %sx mawk's "
          "throughput (processor time: %sx)%s\n",
          format, Spread(figures, "rate_" + name, 0).c_str(),
          Spread(figures, "ratio_" + name, 2).c_str(),
          Spread(figures, "ratio_" + name + "_cpu", 2).c_str(),
          name == "tsv" ? " (goal: at least 3x)" : "");
    }
  }
  if (figures.Has("peak_million_tsv")) {
    for (const char* format : {"tsv", "json"}) {
      const std::string name = format;
      const double small = figures.Figure("peak_thousand_" + name);
      const double large = figures.Figure("peak_million_" + name);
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
  race::FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintFigures(reporter);
  benchmark::Shutdown();
  return 0;
}
