#pragma once
// The table as race-table printed it before it took many diameters, kept for one TEXT in
// TSV: the grid's header row and all seven result rows, a row that was not computed as empty
// cells, the cells separated by a TAB.
//
//   N<TAB>внутр.<TAB>внешн.
//   21<TAB>2.8422538049298<TAB>3.8422538049298      (D = 1)

#include "cli/table_format.h"

namespace race {

class SingleTableFormat final : public TableFormat {
 public:
  using TableFormat::TableFormat;
  void WriteStart(const TRadiusTable& table) override;
  void WriteDiameter(const DiameterOutcome& outcome) override;

 private:
  void WriteRow(const TRadiusTable& table, int row);
};

}  // namespace race
