/*
 * Writes the single table as TSV: the header row once at start, then every result row of one
 * diameter, each row three cells joined by TABs and ended by a newline.
 */
#include "cli/single_table_format.h"

#include "cli/output_writer.h"

namespace race {

void SingleTableFormat::WriteStart(const TRadiusTable& table) {
  WriteRow(table, 0);
}

void SingleTableFormat::WriteDiameter(const DiameterOutcome& outcome) {
  // All result rows from 1 up to kRowCount - 1 are written, not only outcome.rows, so the table
  // always has the same number of rows.
  for (int row = 1; row < TRadiusTable::kRowCount; ++row)
    WriteRow(outcome.table, row);
}

void SingleTableFormat::WriteRow(const TRadiusTable& table, int row) {
  out_.Write(table.Cell(0, row));
  out_.Put('\t');
  out_.Write(table.Cell(1, row));
  out_.Put('\t');
  out_.Write(table.Cell(2, row));
  out_.Put('\n');
}

}  // namespace race
