/*
 * Writes TSV rows led by the diameter's text: "D" on the header row, then rows 1 through
 * outcome.rows. A short text goes through RowWriter in one reserved stretch; a longer one is
 * written piece by piece.
 */
#include "cli/tsv_format.h"

#include "cli/output_writer.h"
#include "cli/row_writer.h"

namespace race {

void TsvFormat::WriteStart(const TRadiusTable& table) {
  WriteRow("D", table, 0);
}

void TsvFormat::WriteDiameter(const DiameterOutcome& outcome) {
  for (int row = 1; row <= outcome.rows; ++row)
    WriteRow(outcome.text, outcome.table, row);
}

void TsvFormat::WriteRow(std::string_view first, const TRadiusTable& table, int row) {
  // A text over kMostText bytes would overrun the RowWriter's room, so it is written through the
  // output's own checked writes.
  if (first.size() > RowWriter::kMostText) {
    out_.Write(first);
    for (int column = 0; column < TRadiusTable::kColCount; ++column) {
      out_.Put('\t');
      out_.Write(table.Cell(column, row));
    }
    out_.Put('\n');
    return;
  }
  // Room is 32 bytes of text, three times a TAB and a 32-byte cell copy, and a newline: 32 + 99 +
  // 1 = 132 bytes.
  RowWriter line(out_, RowWriter::kMostText + 3 * (1 + RowWriter::kMostCell) + 1);
  line.Text(first);
  for (int column = 0; column < TRadiusTable::kColCount; ++column) {
    line.Put('\t');
    line.Cell(table.Cell(column, row));
  }
  line.Put('\n');
  line.Finish();
}

}  // namespace race
