// race-table: the radius table for the diameters of a command line or of standard input, in
// a terminal or a script. Errors that end the run are caught here alone; a diameter's own
// error is the runner's.

#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "cli/command_line.h"
#include "cli/csv_format.h"
#include "cli/diameter_runner.h"
#include "cli/help_text.h"
#include "cli/input_error.h"
#include "cli/json_format.h"
#include "cli/line_reader.h"
#include "cli/output_error.h"
#include "cli/output_writer.h"
#include "cli/single_table_format.h"
#include "cli/standard_error.h"
#include "cli/tsv_format.h"
#include "cli/usage_error.h"
#include "core/decimal_mark.h"

namespace {

constexpr int kFailedDiameter = 1;
constexpr int kWrongCommandLine = 2;
constexpr int kUnwritable = 3;

std::unique_ptr<race::TableFormat> FormatFor(const race::CommandLine& line,
                                             race::OutputWriter& out) {
  if (line.SingleTable()) return std::make_unique<race::SingleTableFormat>(out);
  switch (line.format) {
    case race::OutputFormat::kCsv:
      return std::make_unique<race::CsvFormat>(out);
    case race::OutputFormat::kJson:
      return std::make_unique<race::JsonFormat>(out);
    case race::OutputFormat::kTsv:
      break;
  }
  return std::make_unique<race::TsvFormat>(out);
}

// The mark given on the command line, else the locale's; LoadDecimalMark refuses either where
// it could be misread.
void LoadMark(const race::CommandLine& line) {
  if (line.decimal_mark) {
    race::LoadDecimalMark(race::GivenLocaleQuery(std::string(1, *line.decimal_mark)));
  } else {
    race::LoadDecimalMark();
  }
}

int Run(const race::CommandLine& line, race::OutputWriter& out) {
  if (line.request != race::CommandLine::Request::kTable) {
    out.Write(line.request == race::CommandLine::Request::kHelp ? race::HelpText()
                                                                : race::VersionText());
    out.Flush();
    return 0;
  }
  LoadMark(line);
  const std::unique_ptr<race::TableFormat> format = FormatFor(line, out);
  race::DiameterRunner runner(*format, out, line.SingleTable());
  race::LineReader standard_input(STDIN_FILENO, [&out] { out.Flush(); });
  runner.RunAll(line.texts, standard_input);
  out.Flush();
  return runner.AnyFailed() ? kFailedDiameter : 0;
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
    } catch (const race::OutputError&) {
      return kUnwritable;
    }
    race::WriteStandardError("race-table: " + error.Message() + "\n");
    return kFailedDiameter;
  }
}
