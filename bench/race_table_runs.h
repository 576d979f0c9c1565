#pragma once
// race-table and its peers as processes, for the benchmarks that pipe diameters through them:
// inputs written once into a folder of their own, runs timed from outside with the processor
// time the kernel counts, and the peak resident memory of a run.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/figure_reporter.h"

namespace race {

// The formula as awk writes it; race-table's order of extended operations is its own.
extern const char* const kAwkProgram;

struct Measured {
  double seconds = 0;            // wall clock, start to end
  double processor_seconds = 0;  // user and system time of the process, all its threads
  long lines = 0;                // lines of output, to see that both did the same work
  long long bytes = 0;           // bytes of output
};

// A temporary folder, removed with the files it was asked to make.
class InputFolder {
 public:
  InputFolder();
  ~InputFolder();
  InputFolder(const InputFolder&) = delete;
  InputFolder& operator=(const InputFolder&) = delete;

  // Diameters as people type them, one a line: 1 to 17 significant digits, from 0.001 to
  // 1000, the same ones on every run.
  std::string Input(long count);
  std::string File(const std::string& name, const std::string& text);
  // A path in the folder for a file that a run writes.
  std::string Path(const std::string& name);

 private:
  std::string path_;
  std::vector<std::string> files_;
};

enum class Counting { kLines, kBytes };

// Runs `arguments` with standard input from `input_path` and standard output into a pipe
// that this process reads, as the next program of a pipeline would: counting its lines, or
// only its bytes, which leaves the processors to the program. Throws unless it ends with 0.
Measured Run(const std::vector<std::string>& arguments, const std::string& input_path,
             Counting counting = Counting::kLines);
// The same with standard output into the file `output_path` (/dev/null: the program's own
// work alone), without counting.
Measured RunInto(const std::vector<std::string>& arguments, const std::string& input_path,
                 const std::string& output_path);

// The peak resident memory of race-table with `arguments` once it has answered all of
// `input_path` (`lines_owed` lines of output), in MiB. The input comes through a pipe that
// stays open, so the process waits for more (having written all it owes) while its own
// high-water mark, VmHWM, is read. The rusage of a spawned child cannot tell it: the spawn
// shares this process's memory until the exec, and the child's figure starts from ours.
// `exit_status` is the status it must end with.
double PeakAfterAllLines(const std::vector<std::string>& arguments, const std::string& input_path,
                         long lines_owed, int exit_status = 0);

double Median(std::vector<double> values);
// The median, minimum and maximum as counters NAME, NAME_min and NAME_max.
void SetSpread(benchmark::State& state, const std::string& name, const std::vector<double>& values);
// Those three as "median (min-max)".
std::string Spread(const FigureReporter& figures, const std::string& name, int decimals);

}  // namespace race
