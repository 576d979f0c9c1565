// race-table: the radius table for the diameters of a command line or of standard input, in
// a terminal or a script. Errors that end the run are caught here alone; a diameter's own
// error is the runner's.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "cli/command_line.h"
#include "cli/diameter_message.h"
#include "cli/diameter_runner.h"
#include "cli/help_text.h"
#include "cli/input_error.h"
#include "cli/line_reader.h"
#include "cli/message_sink.h"
#include "cli/output_error.h"
#include "cli/output_writer.h"
#include "cli/parallel_runner.h"
#include "cli/single_table_format.h"
#include "cli/standard_error.h"
#include "cli/table_format.h"
#include "cli/usable_processors.h"
#include "cli/usage_error.h"
#include "core/decimal_mark.h"

namespace {

constexpr int kFailedDiameter = 1;
constexpr int kWrongCommandLine = 2;
constexpr int kUnwritable = 3;

// The mark given on the command line, else the locale's; LoadDecimalMark refuses either where
// it could be misread.
void LoadMark(const race::CommandLine& line) {
  if (line.decimal_mark) {
    race::LoadDecimalMark(race::GivenLocaleQuery(std::string(1, *line.decimal_mark)));
  } else {
    race::LoadDecimalMark();
  }
}

// The threads that compute, or 0 for the one thread's own path: one TEXT, a terminal typing
// the lines (each answered as it comes), or --jobs 1.
unsigned Workers(const race::CommandLine& line) {
  if (line.SingleTable()) return 0;
  const bool reads_terminal =
      std::find(line.texts.begin(), line.texts.end(), "-") != line.texts.end() &&
      isatty(STDIN_FILENO) == 1;
  const unsigned jobs = line.jobs.value_or(race::UsableProcessors());
  return reads_terminal || jobs <= 1 ? 0 : jobs;
}

bool RunAlone(const race::CommandLine& line, const race::MessageStyle& style,
              race::OutputWriter& out) {
  std::unique_ptr<race::TableFormat> format;
  if (line.SingleTable()) {
    format = std::make_unique<race::SingleTableFormat>(out);
  } else {
    format = race::MakeTableFormat(line.format, out);
  }
  race::StandardErrorSink standard_error;
  race::DiameterRunner runner(*format, out, standard_error, style);
  runner.WriteStart();
  race::LineReader standard_input(STDIN_FILENO, [&out] { out.Flush(); });
  runner.RunAll(line.texts, standard_input);
  return runner.AnyFailed();
}

int Run(const race::CommandLine& line, race::OutputWriter& out) {
  if (line.request != race::CommandLine::Request::kTable) {
    out.Write(line.request == race::CommandLine::Request::kHelp ? race::HelpText()
                                                                : race::VersionText());
    out.Flush();
    return 0;
  }
  LoadMark(line);
  const race::MessageStyle style{line.SingleTable(), isatty(STDERR_FILENO) == 1};
  bool failed = false;
  if (const unsigned workers = Workers(line); workers > 0) {
    race::ParallelRunner runner(line.format, out, style, workers);
    runner.WriteStart();
    runner.RunAll(line.texts, STDIN_FILENO);
    failed = runner.AnyFailed();
  } else {
    failed = RunAlone(line, style, out);
  }
  out.Flush();
  return failed ? kFailedDiameter : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe then fails the write with EPIPE, which ends the run quietly.
  signal(SIGPIPE, SIG_IGN);
  race::OutputWriter out(STDOUT_FILENO);
  try {
    return Run(
        race::ParseCommandLine({argv + 1, argc > 1 ? static_cast<std::size_t>(argc - 1) : 0u}),
        out);
  } catch (const race::UsageError& error) {
    race::WriteStandardError("race-table: " + error.Message() + "\n");
    race::WriteStandardError(race::UsageText());
    return kWrongCommandLine;
  } catch (const race::OutputError& error) {
    if (!error.Quiet()) race::WriteStandardError("race-table: " + error.Message() + "\n");
    return kUnwritable;
  } catch (const race::InputError& error) {
    // What was computed before the input failed is still owed.
    try {
      out.Flush();
    } catch (const race::OutputError& output_error) {
      if (!output_error.Quiet())
        race::WriteStandardError("race-table: " + output_error.Message() + "\n");
      return kUnwritable;
    }
    race::WriteStandardError("race-table: " + error.Message() + "\n");
    return kFailedDiameter;
  }
}
