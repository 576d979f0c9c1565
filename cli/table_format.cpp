/*
 * Builds the TableFormat for the chosen output format.
 */
#include "cli/table_format.h"

#include "cli/csv_format.h"
#include "cli/json_format.h"
#include "cli/tsv_format.h"

namespace race {

std::unique_ptr<TableFormat> MakeTableFormat(OutputFormat format, OutputWriter& out) {
  switch (format) {
    case OutputFormat::kCsv:
      return std::make_unique<CsvFormat>(out);
    case OutputFormat::kJson:
      return std::make_unique<JsonFormat>(out);
    case OutputFormat::kTsv:
      // Any value the switch does not list also falls through to TSV.
      break;
  }
  return std::make_unique<TsvFormat>(out);
}

}  // namespace race
