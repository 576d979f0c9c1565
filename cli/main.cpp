// race-table: the radius table for one diameter, in a terminal or a script.

#include <iostream>

#include "cli/command_line.h"
#include "core/decimal_mark.h"
#include "core/error_text.h"
#include "core/errors.h"
#include "core/radius_table.h"

namespace {

constexpr const char* kUsage = "usage: race-table [--decimal-mark C] [--] TEXT";

constexpr const char* kHelp =
    "usage: race-table [--decimal-mark C] [--] TEXT\n"
    "\n"
    "Prints the radii of a ball-bearing race that holds N balls of diameter TEXT without\n"
    "gaps, for N = 21 to 27: the inner radius R - D/2 and the outer radius R + D/2, where\n"
    "R = D*N/(2*pi), in 80-bit extended precision, with at most 15 significant digits.\n"
    "One row a line, header row first, the three cells separated by a TAB, in UTF-8.\n"
    "\n"
    "  --decimal-mark C  the character between integer and fractional digits, typed and\n"
    "                    printed; without it, the decimal separator of the user's numeric\n"
    "                    locale (LC_ALL, LC_NUMERIC, LANG), or \".\"\n"
    "  --                ends the options: a TEXT that begins with \"-\" follows it\n"
    "  --help            prints this help\n"
    "\n"
    "Exit status: 0 when every row is computed; 1 when TEXT is not a number or a radius\n"
    "leaves the double range (the rows as they stand are printed, the error goes to\n"
    "standard error); 2 when the command line is wrong.\n";

// The mark given on the command line, answered where the locale would be asked.
class GivenSeparator final : public race::LocaleQuery {
 public:
  explicit GivenSeparator(char mark) : mark_(mark) {}
  std::optional<std::string> DecimalSeparator() const override { return std::string(1, mark_); }

 private:
  char mark_;
};

void PrintRows(const race::TRadiusTable& table) {
  for (int row = 0; row < race::TRadiusTable::kRowCount; ++row) {
    std::cout << table.Cell(0, row) << '\t' << table.Cell(1, row) << '\t' << table.Cell(2, row)
              << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<race::CommandLine> line =
      race::ParseCommandLine({argv + 1, argc > 1 ? static_cast<std::size_t>(argc - 1) : 0u});
  if (!line) {
    std::cerr << kUsage << '\n';
    return 2;
  }
  if (line->help) {
    std::cout << kHelp;
    return 0;
  }
  if (line->decimal_mark) {
    race::LoadDecimalMark(GivenSeparator(*line->decimal_mark));
  } else {
    race::LoadDecimalMark();
  }

  race::TRadiusTable table;
  table.SetHeaders();
  try {
    table.Calculate(line->text);
  } catch (const race::Exception& error) {
    PrintRows(table);
    std::cout.flush();
    std::cerr << race::WithFullStop(error.Message()) << '\n';
    return 1;
  }
  PrintRows(table);
  return 0;
}
