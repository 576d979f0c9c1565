#include "cli/diameter_runner.h"

#include "cli/line_reader.h"
#include "cli/output_writer.h"
#include "cli/standard_error.h"
#include "cli/table_format.h"
#include "cli/utf8_repair.h"
#include "core/error_text.h"
#include "core/errors.h"

namespace race {

DiameterRunner::DiameterRunner(TableFormat& format, OutputWriter& out, bool bare_messages)
    : format_(format), out_(out), bare_messages_(bare_messages) {
  table_.SetHeaders();
  format_.WriteStart(table_);
}

void DiameterRunner::RunAll(const std::vector<std::string>& texts, LineReader& standard_input) {
  for (const std::string& text : texts) {
    if (text != "-") {
      Run(text);
      continue;
    }
    while (standard_input.ReadLine(line_))
      Run(line_);
  }
}

void DiameterRunner::Run(const std::string& text) {
  // Emptied first, so that the rows a failure leaves are this diameter's only.
  table_.ClearResults();
  bool failed = false;
  std::string message;
  try {
    table_.Calculate(text);
  } catch (const Exception& error) {
    failed = true;
    message = WithFullStop(error.Message());
  }
  int rows = 0;
  while (rows + 1 < TRadiusTable::kRowCount && !table_.Cell(0, rows + 1).empty())
    ++rows;
  format_.WriteDiameter({text, table_, rows, failed ? &message : nullptr});
  if (failed) Report(text, message);
}

void DiameterRunner::Report(const std::string& text, const std::string& message) {
  any_failed_ = true;
  out_.Flush();  // the rows first, where both outputs meet
  if (bare_messages_) {
    WriteStandardError(message + "\n");
    return;
  }
  std::string line = "race-table: '";
  AppendRepairedUtf8(text, line);
  line += "': ";
  AppendRepairedUtf8(message, line);
  line += '\n';
  WriteStandardError(line);
}

}  // namespace race
