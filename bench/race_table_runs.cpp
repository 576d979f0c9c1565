/*
 * Runs the benchmarked programs as child processes and measures them from outside. InputFolder
 * makes a temporary folder, writes seeded inputs and named files into it, and removes every path
 * it handed out when it is destroyed. Run, RunInto and PeakAfterAllLines build posix_spawn file
 * actions and pass them to Spawn, which starts the program with only LC_ALL=C as its environment
 * and destroys the actions. They then reap the child through Ended or waitpid and demand the
 * expected exit status. Median, SetSpread and Spread turn repeated figures into benchmark counters
 * and into "median (min-max)" text.
 */
#include "bench/race_table_runs.h"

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
#include <iterator>
#include <random>
#include <stdexcept>
#include <thread>

namespace race {

// Prints a header, then seven rows for each input line, n from 21 to 27. For d = 2 and n = 21,
// inner is 42 / 6.2832 - 1 ≈ 5.6845 and outer is inner + d ≈ 7.6845.
const char* const kAwkProgram =
    "BEGIN { two_pi = 6.283185307179586; print \"D\\tN\\tвнутр.\\tвнешн.\" }\n"
    "{ d = $0 + 0\n"
    "  for (n = 21; n <= 27; n++) {\n"
    "    inner = n * d / two_pi - d / 2\n"
    "    printf \"%s\\t%d\\t%.15g\\t%.15g\\n\", $0, n, inner, inner + d } }\n";

namespace {

// The pointers point into `arguments`, so those strings must outlive the result. The trailing
// nullptr is the terminator that posix_spawn needs.
std::vector<char*> ArgumentPointers(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Starts `arguments` under LC_ALL=C with the file actions given; throws when it cannot.
pid_t Spawn(const std::vector<std::string>& arguments, posix_spawn_file_actions_t& actions) {
  std::vector<char*> argv = ArgumentPointers(arguments);
  // The strings are writable arrays because posix_spawn takes char*. The child gets no other
  // variable, so argv[0] must be a full path.
  char locale[] = "LC_ALL=C";
  char* env[] = {locale, nullptr};
  pid_t pid;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env);
  // Spawn consumes `actions` whether or not the start succeeds, so callers must not destroy them
  // again.
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
  return pid;
}

// For example, tv_sec 1 and tv_usec 250000 give 1.25.
double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Waits for `pid`, started at `start`: its wall-clock and processor time. Throws unless it
// ended with 0.
Measured Ended(pid_t pid, std::chrono::steady_clock::time_point start, const std::string& name) {
  int status = 0;
  rusage usage{};
  // Blocks until the child ends and fills `usage` with that child's own processor times. The wall
  // clock is read after this, so reaping counts too.
  wait4(pid, &status, 0, &usage);
  Measured measured;
  measured.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A child killed by a signal also throws here.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(name + " did not end with exit code 0");
  measured.processor_seconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  return measured;
}

}  // namespace

InputFolder::InputFolder() {
  // mkdtemp replaces the XXXXXX in place, hence a writable array.
  char name[] = "/tmp/race-table-bench-XXXXXX";
  if (mkdtemp(name) == nullptr) throw std::runtime_error("no temporary folder");
  path_ = name;
}

// Only paths handed out by Path are removed. rmdir fails silently if anything else is left in the
// folder.
InputFolder::~InputFolder() {
  for (const std::string& file : files_)
    std::remove(file.c_str());
  rmdir(path_.c_str());
}

std::string InputFolder::Input(long count) {
  const std::string path = Path("diameters-" + std::to_string(count) + ".txt");
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  // The fixed seed makes every call write the same sequence for the same count.
  std::mt19937_64 random(42);
  std::uniform_int_distribution<int> digits(1, 17);
  std::uniform_real_distribution<double> exponent(-3.0, 3.0);
  for (long i = 0; i < count; ++i)
    std::fprintf(file, "%.*g\n", digits(random), std::pow(10.0, exponent(random)));
  std::fclose(file);
  return path;
}

std::string InputFolder::File(const std::string& name, const std::string& text) {
  const std::string path = Path(name);
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  return path;
}

// Registers the path before any file exists, so the destructor also removes files that a run
// writes.
std::string InputFolder::Path(const std::string& name) {
  files_.push_back(path_ + "/" + name);
  return files_.back();
}

Measured Run(const std::vector<std::string>& arguments, const std::string& input_path,
             Counting counting) {
  int output[2];
  if (pipe(output) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  posix_spawn_file_actions_addclose(&actions, output[1]);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  try {
    pid = Spawn(arguments, actions);
  } catch (...) {
    close(output[0]);
    close(output[1]);
    throw;
  }
  // The parent must drop its write end, or read would never see end of file.
  close(output[1]);
  long lines = 0;
  long long bytes = 0;
  std::vector<char> buffer(1 << 16);
  for (ssize_t count; (count = read(output[0], buffer.data(), buffer.size())) > 0;) {
    bytes += count;
    if (counting == Counting::kLines)
      lines += std::count(buffer.data(), buffer.data() + count, '\n');
  }
  close(output[0]);
  // Reaps the child only after draining the pipe, so a child whose output exceeds the pipe's
  // buffer never blocks forever.
  Measured measured = Ended(pid, start, arguments[0]);
  measured.lines = lines;
  measured.bytes = bytes;
  return measured;
}

Measured RunInto(const std::vector<std::string>& arguments, const std::string& input_path,
                 const std::string& output_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  const auto start = std::chrono::steady_clock::now();
  // With no pipe there is nothing to drain, so the wait follows the start directly.
  return Ended(Spawn(arguments, actions), start, arguments[0]);
}

double PeakAfterAllLines(const std::vector<std::string>& arguments, const std::string& input_path,
                         long lines_owed, int exit_status) {
  std::ifstream file(input_path, std::ios::binary);
  const std::string input((std::istreambuf_iterator<char>(file)), {});
  int to_race[2];
  int from_race[2];
  if (pipe(to_race) != 0 || pipe(from_race) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_race[0], 0);
  posix_spawn_file_actions_adddup2(&actions, from_race[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (const int fd : {to_race[0], to_race[1], from_race[0], from_race[1]})
    posix_spawn_file_actions_addclose(&actions, fd);
  const pid_t pid = Spawn(arguments, actions);
  close(to_race[0]);
  close(from_race[1]);
  // Feeding on its own thread while this thread reads keeps either pipe from filling and stalling
  // both sides. to_race[1] stays open afterwards, so the child sees no end of input.
  std::thread feeder([&] {
    for (std::size_t at = 0; at < input.size();) {
      const ssize_t written = write(to_race[1], input.data() + at, input.size() - at);
      if (written <= 0) return;
      at += static_cast<std::size_t>(written);
    }
  });
  long lines = 0;
  std::vector<char> buffer(1 << 16);
  // Stops as soon as `lines_owed` newlines have arrived, or on end of file or error.
  while (lines < lines_owed) {
    const ssize_t got = read(from_race[0], buffer.data(), buffer.size());
    if (got <= 0) break;
    lines += std::count(buffer.data(), buffer.data() + got, '\n');
  }
  // VmHWM is in kB. For "VmHWM:   20480 kB", stod skips the spaces and stops at "kB", giving 20480
  // / 1024 = 20 MiB.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  double peak_mib = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) peak_mib = std::stod(line.substr(6)) / 1024.0;
  }
  // Only after the read does closing the write end let the child end. Its remaining output is
  // drained so it can finish writing and exit.
  feeder.join();
  close(to_race[1]);
  while (read(from_race[0], buffer.data(), buffer.size()) > 0) {
  }
  close(from_race[0]);
  int ended = 0;
  waitpid(pid, &ended, 0);
  // A peak of 0 means that no VmHWM line was read. A count above `lines_owed` also fails.
  if (lines != lines_owed || peak_mib == 0 || !WIFEXITED(ended) ||
      WEXITSTATUS(ended) != exit_status)
    throw std::runtime_error("race-table did not answer every line");
  return peak_mib;
}

// Takes a copy so it can sort. For example, {3,1,2} gives 2, and {4,1,3,2} gives (2+3)/2 = 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// `values` must not be empty, since the minimum and maximum are dereferenced.
void SetSpread(benchmark::State& state, const std::string& name,
               const std::vector<double>& values) {
  state.counters[name] = Median(values);
  state.counters[name + "_min"] = *std::min_element(values.begin(), values.end());
  state.counters[name + "_max"] = *std::max_element(values.begin(), values.end());
}

// With 2 decimals and figures 1.5, 1.2 and 1.9, this gives "1.50 (1.20-1.90)". snprintf truncates
// anything beyond 96 bytes.
std::string Spread(const FigureReporter& figures, const std::string& name, int decimals) {
  char text[96];
  std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, figures.Figure(name), decimals,
                figures.Figure(name + "_min"), decimals, figures.Figure(name + "_max"));
  return text;
}

}  // namespace race
