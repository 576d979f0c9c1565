#pragma once
// Comma-separated values after RFC 4180, always with the diameter's column: fields separated
// by ",", lines ended by CR LF, and a field quoted when it holds a ",", a quote or a line
// break, its quotes doubled. So the texts of the "," mark stay one field each:
//
//   D,N,внутр.,внешн.
//   "2,5",21,"7,1056345123245","9,6056345123245"

#include "cli/table_format.h"

namespace race {

class CsvFormat final : public TableFormat {
 public:
  // Reads the decimal mark: construct it after the mark is loaded.
  explicit CsvFormat(OutputWriter& out);
  void WriteStart(const TRadiusTable& table) override;
  void WriteDiameter(const DiameterOutcome& outcome) override;

 private:
  void WriteRow(std::string_view first, const TRadiusTable& table, int row);
  void WriteField(std::string_view field);

  // A radius holds digits, "-", "E" and the mark only, so it needs quotes only when the mark
  // does.
  bool radii_need_quotes_;
};

}  // namespace race
