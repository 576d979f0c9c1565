// The calculator as a process, against a bare Qt Widgets window with one label started the
// same way: the time from the start of the process to its first mapped window and to the end
// of its first complete paint, the peak resident memory, and the processor time the real
// program uses while idle.
//
// The processes run on the platform the environment names (DISPLAY for one X server, as
// tools/bench.sh gives it, or QT_QPA_PLATFORM); with neither, on the offscreen platform.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/figure_reporter.h"
#include "bench/first_paint_hook.h"

#include <X11/Xlib.h>

extern char** environ;

namespace {

struct PaintedStart {
  double mapped_seconds = 0;     // from just before the start to the first mapped window
  double seconds = 0;            // from just before the start to the end of the first paint
  double processor_seconds = 0;  // the processor time the process had used by then
  double peak_mib = 0;           // peak resident memory of the whole process
  std::string size;              // the window's WIDTHxHEIGHT
};

class SpawnedProcess {
 public:
  // Starts `arguments[0]` with its standard output into a pipe (when `capture`) and its error
  // output into /dev/null.
  SpawnedProcess(const std::vector<std::string>& arguments, bool capture) {
    int pipe_ends[2] = {-1, -1};
    if (capture && pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (capture) {
      posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
      posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
      posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    started_at_ = race::FirstPaintHook::Now();
    const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (capture) {
      close(pipe_ends[1]);
      output_ = pipe_ends[0];
    }
    if (error != 0) {
      if (output_ >= 0) close(output_);
      throw std::runtime_error("cannot start " + arguments[0]);
    }
  }
  ~SpawnedProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
  }
  SpawnedProcess(const SpawnedProcess&) = delete;
  SpawnedProcess& operator=(const SpawnedProcess&) = delete;

  double StartedAt() const { return started_at_; }
  pid_t Pid() const { return pid_; }

  // Everything the process writes to its standard output until it closes it. Throws when it
  // stays silent for half a minute.
  std::string ReadOutput() {
    std::string text;
    char buffer[256];
    for (;;) {
      pollfd output{output_, POLLIN, 0};
      if (poll(&output, 1, 30'000) != 1) throw std::runtime_error("the process hangs");
      const ssize_t count = read(output_, buffer, sizeof buffer);
      if (count <= 0) return text;
      text.append(buffer, static_cast<std::size_t>(count));
    }
  }

  // Waits for the end; returns the peak resident memory in kibibytes. Throws unless the exit
  // code is 0.
  long WaitForExit() {
    int status = 0;
    rusage usage{};
    wait4(pid_, &status, 0, &usage);
    pid_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      throw std::runtime_error("the process did not end with exit code 0");
    return usage.ru_maxrss;
  }

  void Stop() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  double started_at_ = 0;
};

// Sees every top-level window that is mapped on the X server of DISPLAY, as the server
// reports it to another client: the moment a person could first see the window.
class MapWatcher {
 public:
  MapWatcher() : display_(std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr) {
    if (display_) XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  }
  ~MapWatcher() {
    if (display_) XCloseDisplay(display_);
  }
  MapWatcher(const MapWatcher&) = delete;
  MapWatcher& operator=(const MapWatcher&) = delete;

  bool Watching() const { return display_ != nullptr; }

  // Forgets the windows of earlier processes.
  void Forget() {
    XSync(display_, False);
    XEvent event;
    while (XPending(display_) > 0)
      XNextEvent(display_, &event);
  }

  // The monotonic time at which the next top-level window was mapped. Throws when none is
  // mapped within half a minute.
  double NextMap() {
    for (;;) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify) return race::FirstPaintHook::Now();
      }
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      if (poll(&connection, 1, 30'000) != 1) throw std::runtime_error("no window was mapped");
    }
  }

 private:
  Display* display_;
};

PaintedStart StartUntilPainted(const std::vector<std::string>& arguments, MapWatcher& maps) {
  if (maps.Watching()) maps.Forget();
  SpawnedProcess process(arguments, true);
  PaintedStart start;
  if (maps.Watching()) start.mapped_seconds = maps.NextMap() - process.StartedAt();
  std::istringstream line(process.ReadOutput());
  std::string word;
  double painted_at = 0;
  if (!(line >> word >> painted_at >> start.processor_seconds >> start.size) || word != "painted")
    throw std::runtime_error(arguments[0] + " reported no first paint");
  start.seconds = painted_at - process.StartedAt();
  start.peak_mib = static_cast<double>(process.WaitForExit()) / 1024.0;
  return start;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Both programs in turn, which of them goes first alternating, so that a slow moment of the
// machine falls on both alike; the first pair only warms the caches.
void BM_FirstPaintAgainstBareWindow(benchmark::State& state) {
  try {
    MapWatcher maps;
    const PaintedStart warm = StartUntilPainted({FIRST_PAINT_RACE}, maps);
    const std::vector<std::string> race = {FIRST_PAINT_RACE};
    const std::vector<std::string> bare = {FIRST_PAINT_BARE,
                                           warm.size.substr(0, warm.size.find('x')),
                                           warm.size.substr(warm.size.find('x') + 1)};
    StartUntilPainted(bare, maps);
    std::vector<double> race_map_ms, bare_map_ms, map_ratio;
    std::vector<double> race_ms, bare_ms, time_ratio, race_cpu_ms, bare_cpu_ms, cpu_ratio;
    std::vector<double> race_mib, bare_mib;
    bool race_first = true;
    for (auto _ : state) {
      PaintedStart ours, theirs;
      if (race_first) {
        ours = StartUntilPainted(race, maps);
        theirs = StartUntilPainted(bare, maps);
      } else {
        theirs = StartUntilPainted(bare, maps);
        ours = StartUntilPainted(race, maps);
      }
      race_first = !race_first;
      state.SetIterationTime(ours.seconds);
      if (maps.Watching()) {
        race_map_ms.push_back(ours.mapped_seconds * 1e3);
        bare_map_ms.push_back(theirs.mapped_seconds * 1e3);
        map_ratio.push_back(ours.mapped_seconds / theirs.mapped_seconds);
      }
      race_ms.push_back(ours.seconds * 1e3);
      bare_ms.push_back(theirs.seconds * 1e3);
      time_ratio.push_back(ours.seconds / theirs.seconds);
      race_cpu_ms.push_back(ours.processor_seconds * 1e3);
      bare_cpu_ms.push_back(theirs.processor_seconds * 1e3);
      cpu_ratio.push_back(ours.processor_seconds / theirs.processor_seconds);
      race_mib.push_back(ours.peak_mib);
      bare_mib.push_back(theirs.peak_mib);
    }
    state.counters["runs"] = static_cast<double>(race_ms.size());
    if (maps.Watching()) {
      state.counters["race_map_ms"] = Median(race_map_ms);
      state.counters["bare_map_ms"] = Median(bare_map_ms);
      state.counters["map_ratio"] = Median(map_ratio);
    }
    state.counters["race_ms"] = Median(race_ms);
    state.counters["bare_ms"] = Median(bare_ms);
    state.counters["time_ratio"] = Median(time_ratio);
    state.counters["race_cpu_ms"] = Median(race_cpu_ms);
    state.counters["bare_cpu_ms"] = Median(bare_cpu_ms);
    state.counters["cpu_ratio"] = Median(cpu_ratio);
    state.counters["race_MiB"] = Median(race_mib);
    state.counters["bare_MiB"] = Median(bare_mib);
    state.counters["memory_ratio"] = Median(race_mib) / Median(bare_mib);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_FirstPaintAgainstBareWindow)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// utime + stime of the process, in clock ticks.
long ProcessorTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t name_end = text.rfind(')');
  if (name_end == std::string::npos) throw std::runtime_error("the program is gone");
  // After the name: state is field 3, utime field 14 and stime field 15.
  std::istringstream fields(text.substr(name_end + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) utime = std::stol(field);
    if (number == 15) stime = std::stol(field);
  }
  return utime + stime;
}

// The real program, left alone for ten seconds once it has settled.
void BM_IdleProcessorTime(benchmark::State& state) {
  using std::chrono::seconds;
  try {
    for (auto _ : state) {
      SpawnedProcess race({RACE_PROGRAM}, false);
      std::this_thread::sleep_for(seconds(2));
      const long before = ProcessorTicks(race.Pid());
      std::this_thread::sleep_for(seconds(10));
      const long after = ProcessorTicks(race.Pid());
      race.Stop();
      state.SetIterationTime(10);
      state.counters["idle_ticks"] = static_cast<double>(after - before);
      state.counters["idle_ms"] =
          static_cast<double>(after - before) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_IdleProcessorTime)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void PrintFigures(const race::FigureReporter& figures) {
  std::printf("\n");
  if (figures.Has("map_ratio")) {
    std::printf(
        "Start to first mapped window: %.1f ms against %.1f ms for a bare window: %.2fx "
        "(median of %.0f interleaved runs each; guard: within 1.30x)\n",
        figures.Figure("race_map_ms"), figures.Figure("bare_map_ms"), figures.Figure("map_ratio"),
        figures.Figure("runs"));
  }
  if (figures.Has("time_ratio")) {
    std::printf(
        "Start to first complete paint: %.1f ms against %.1f ms for a bare window: %.2fx "
        "(median of %.0f interleaved runs each; guard: within 1.12x)\n",
        figures.Figure("race_ms"), figures.Figure("bare_ms"), figures.Figure("time_ratio"),
        figures.Figure("runs"));
    std::printf(
        "Processor time until then: %.1f ms against %.1f ms: %.2fx (median; the ratio that "
        "other programs on the machine disturb least)\n",
        figures.Figure("race_cpu_ms"), figures.Figure("bare_cpu_ms"), figures.Figure("cpu_ratio"));
    std::printf("Peak resident memory: %.1f MiB against %.1f MiB: %.2fx (guard: within 1.10x)\n",
                figures.Figure("race_MiB"), figures.Figure("bare_MiB"),
                figures.Figure("memory_ratio"));
  }
  if (figures.Has("idle_ticks")) {
    std::printf("Processor time while idle for 10 s: %.0f ms (%.0f clock ticks; goal: none)\n",
                figures.Figure("idle_ms"), figures.Figure("idle_ticks"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  std::printf("Platform: %s\n",
              platform ? platform : (std::string("xcb on ") + std::getenv("DISPLAY")).c_str());
  race::FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintFigures(reporter);
  benchmark::Shutdown();
  return 0;
}
