#pragma once
// Tab-separated values for many diameters: one header row, then each computed row led by the
// diameter's text as typed. A text that is a number holds no TAB and no line break, so every
// row has four cells.
//
//   D<TAB>N<TAB>внутр.<TAB>внешн.
//   2.5<TAB>21<TAB>7.1056345123245<TAB>9.6056345123245

#include "cli/table_format.h"

namespace race {

class TsvFormat final : public TableFormat {
 public:
  using TableFormat::TableFormat;
  void WriteStart(const TRadiusTable& table) override;
  void WriteDiameter(const DiameterOutcome& outcome) override;

 private:
  void WriteRow(std::string_view first, const TRadiusTable& table, int row);
};

}  // namespace race
