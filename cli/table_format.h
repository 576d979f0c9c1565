#pragma once
// How race-table writes the grid's texts: one class for each output format. A format writes
// its start once, then each diameter as it comes; it writes only what the grid shows, never
// a number of its own.

#include <string>
#include <string_view>

#include "core/radius_table.h"

namespace race {

class OutputWriter;

// One diameter after Calculate.
struct DiameterOutcome {
  std::string_view text;      // as typed
  const TRadiusTable& table;  // its header row is the table's, its result rows this diameter's
  int rows;                   // result rows 1..rows were computed for this diameter
  const std::string* error;   // the message as the error box shows it, or nullptr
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

}  // namespace race
