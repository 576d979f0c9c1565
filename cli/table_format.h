#pragma once
// How race-table writes the grid's texts: one class for each output format. A format writes
// its start once, then each diameter as it comes; it writes only what the grid shows, never
// a number of its own.

#include <memory>
#include <string_view>

#include "cli/command_line.h"
#include "core/radius_table.h"

namespace race {

class OutputWriter;

// The message of a diameter that failed, as the error box shows it: the error's own text and
// the full stop that the box adds ("." or nothing), apart, so that a long text is not copied.
struct DiameterError {
  std::string_view message;
  std::string_view full_stop;
};

// One diameter after Calculate.
struct DiameterOutcome {
  std::string_view text;       // as typed
  const TRadiusTable& table;   // its header row is the table's, its result rows this diameter's
  int rows;                    // result rows 1..rows were computed for this diameter
  const DiameterError* error;  // or nullptr
};

class TableFormat {
 public:
  explicit TableFormat(OutputWriter& out) : out_(out) {}
  virtual ~TableFormat() = default;
  TableFormat(const TableFormat&) = delete;
  TableFormat& operator=(const TableFormat&) = delete;

  // Before the first diameter; `table` holds the header row.
  virtual void WriteStart(const TRadiusTable& table) = 0;
  virtual void WriteDiameter(const DiameterOutcome& outcome) = 0;

 protected:
  OutputWriter& out_;
};

// The format of many diameters (the single table is main's alone). Reads the decimal mark:
// call it after the mark is loaded.
std::unique_ptr<TableFormat> MakeTableFormat(OutputFormat format, OutputWriter& out);

}  // namespace race
