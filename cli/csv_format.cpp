/*
 * Writes CSV rows: WriteStart writes the header row with "D" first, and WriteDiameter writes the
 * outcome's rows 1 to rows. A row takes RowWriter's reserved-room path unless one of three things
 * holds: the mark needs quotes, the first field is longer than kMostText, or the first field needs
 * quotes. In those cases it is written field by field through WriteField.
 */
#include "cli/csv_format.h"

#include "cli/output_writer.h"
#include "cli/row_writer.h"
#include "core/decimal_mark.h"

namespace race {
namespace {

// A plain loop: find_first_of searches the field once for each of the four bytes.
bool NeedsQuotes(std::string_view field) {
  for (const char c : field) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

bool MarkNeedsQuotes() {
  const char mark = DecimalMark();
  // The mark is checked as a one-byte field, so a "," mark sets radii_need_quotes_.
  return NeedsQuotes({&mark, 1});
}

}  // namespace

CsvFormat::CsvFormat(OutputWriter& out) : TableFormat(out), radii_need_quotes_(MarkNeedsQuotes()) {}

void CsvFormat::WriteStart(const TRadiusTable& table) {
  WriteRow("D", table, 0);
}

void CsvFormat::WriteDiameter(const DiameterOutcome& outcome) {
  for (int row = 1; row <= outcome.rows; ++row)
    WriteRow(outcome.text, outcome.table, row);
}

void CsvFormat::WriteRow(std::string_view first, const TRadiusTable& table, int row) {
  // The header's cells and N hold no mark; the radii do.
  if (radii_need_quotes_ || first.size() > RowWriter::kMostText || NeedsQuotes(first)) {
    WriteField(first);
    for (int column = 0; column < TRadiusTable::kColCount; ++column) {
      out_.Put(',');
      WriteField(table.Cell(column, row));
    }
    out_.Write("\r\n");
    return;
  }
  // The room is the first field, then three times a comma plus a cell of at most kMostCell bytes,
  // then the two bytes of CR LF.
  RowWriter line(out_, RowWriter::kMostText + 3 * (1 + RowWriter::kMostCell) + 2);
  line.Text(first);
  for (int column = 0; column < TRadiusTable::kColCount; ++column) {
    line.Put(',');
    line.Cell(table.Cell(column, row));
  }
  line.Literal("\r\n");
  line.Finish();
}

void CsvFormat::WriteField(std::string_view field) {
  if (!NeedsQuotes(field)) {
    out_.Write(field);
    return;
  }
  out_.Put('"');
  for (const char c : field) {
    // Each quote is doubled: a"b becomes "a""b".
    if (c == '"') out_.Put('"');
    out_.Put(c);
  }
  out_.Put('"');
}

}  // namespace race
