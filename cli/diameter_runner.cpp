#include "cli/diameter_runner.h"

#include <optional>

#include "cli/line_reader.h"
#include "cli/message_sink.h"
#include "cli/output_writer.h"
#include "cli/table_format.h"
#include "core/error_text.h"
#include "core/errors.h"

namespace race {

DiameterRunner::DiameterRunner(TableFormat& format, OutputWriter& out, MessageSink& messages,
                               const MessageStyle& style)
    : format_(format), out_(out), messages_(messages), style_(style) {
  table_.SetHeaders();
}

void DiameterRunner::WriteStart() {
  format_.WriteStart(table_);
}

void DiameterRunner::RunAll(const std::vector<std::string>& texts, LineReader& standard_input) {
  for (const std::string& text : texts) {
    if (text != "-") {
      Run(text);
      continue;
    }
    while (const std::optional<std::string_view> line = standard_input.ReadLine())
      Run(*line);
  }
}

void DiameterRunner::Run(std::string_view text) {
  // Emptied first, so that the rows a failure leaves are this diameter's only.
  table_.ClearResults();
  try {
    table_.Calculate(text);
  } catch (const Exception& error) {
    // Written here, while the message lives: it may be as long as the text.
    const DiameterError failure{error.Message(), FullStopAfter(error.Message())};
    Write(text, &failure);
    return;
  }
  Write(text, nullptr);
}

void DiameterRunner::Write(std::string_view text, const DiameterError* error) {
  int rows = 0;
  while (rows + 1 < TRadiusTable::kRowCount && !table_.Cell(0, rows + 1).empty())
    ++rows;
  format_.WriteDiameter({text, table_, rows, error});
  if (error == nullptr) return;
  any_failed_ = true;
  out_.Flush();  // the rows first, where both outputs meet
  messages_.Send(DiameterMessage(style_, text, error->message, error->full_stop));
}

}  // namespace race
