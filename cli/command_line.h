#pragma once
// The command line of race-table:  race-table [OPTIONS] [--] [TEXT...]
//
//   race-table 2.5                        one diameter, the table as it always printed
//   race-table --format csv 1 2 3         three diameters
//   seq 100 | race-table --format json    one diameter a line of standard input
//   race-table --decimal-mark , -- -2,5   a TEXT that begins with "-" follows "--"
//   race-table --jobs 4 < diameters.txt   four threads compute, the output as one writes it
//
// "--help" and "--version" anywhere before "--" ask for the help or the version, whatever
// else the line holds; the first of them wins. Otherwise the first fault of the line is a
// UsageError. An option's value may follow it ("--format csv") or be joined with "="
// ("--format=csv"); an option given twice is a fault, since one of the two would go unheard.

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace race {

enum class OutputFormat { kTsv, kCsv, kJson };

// More threads than this gain nothing on any machine race-table runs on, and each holds
// blocks of rows in memory.
inline constexpr unsigned kMostJobs = 1024;

struct CommandLine {
  enum class Request { kTable, kHelp, kVersion };

  Request request = Request::kTable;
  OutputFormat format = OutputFormat::kTsv;
  std::optional<char> decimal_mark;  // instead of the user's locale
  std::optional<unsigned> jobs;      // threads that compute; without it, one a processor
  // The diameters in order; "-" stands for the lines of standard input. Never empty: no TEXT
  // at all reads standard input.
  std::vector<std::string> texts;

  // The one case that prints the table exactly as race-table always has: one TEXT, not "-",
  // in TSV.
  bool SingleTable() const;
};

// The arguments after the program's name. Throws UsageError.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

}  // namespace race
