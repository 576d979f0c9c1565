#include "cli/csv_format.h"

#include "cli/output_writer.h"

namespace race {
namespace {

// A plain loop: find_first_of searches the field once for each of the four bytes.
bool NeedsQuotes(std::string_view field) {
  for (const char c : field) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

}  // namespace

void CsvFormat::WriteStart(const TRadiusTable& table) {
  WriteRow("D", table, 0);
}

void CsvFormat::WriteDiameter(const DiameterOutcome& outcome) {
  for (int row = 1; row <= outcome.rows; ++row)
    WriteRow(outcome.text, outcome.table, row);
}

void CsvFormat::WriteRow(std::string_view first, const TRadiusTable& table, int row) {
  WriteField(first);
  for (int column = 0; column < TRadiusTable::kColCount; ++column) {
    out_.Put(',');
    WriteField(table.Cell(column, row));
  }
  out_.Write("\r\n");
}

void CsvFormat::WriteField(std::string_view field) {
  if (!NeedsQuotes(field)) {
    out_.Write(field);
    return;
  }
  out_.Put('"');
  for (const char c : field) {
    if (c == '"') out_.Put('"');
    out_.Put(c);
  }
  out_.Put('"');
}

}  // namespace race
