#pragma once
// The diameters of one run through one TRadiusTable, each written by the format as it comes.
// A diameter that fails keeps the rows computed before its error, as the grid would; its
// message (cli/diameter_message.h) goes to the sink once those rows are flushed; then the
// next one follows. One runner serves one thread.

#include <string>
#include <string_view>
#include <vector>

#include "cli/diameter_message.h"
#include "core/radius_table.h"

namespace race {

class LineReader;
class MessageSink;
class OutputWriter;
class TableFormat;
struct DiameterError;

class DiameterRunner {
 public:
  DiameterRunner(TableFormat& format, OutputWriter& out, MessageSink& messages,
                 const MessageStyle& style);

  // The format's start (the header row), once before the first diameter of the output.
  void WriteStart();
  // Each text in turn; "-" stands for every line of `standard_input`.
  void RunAll(const std::vector<std::string>& texts, LineReader& standard_input);
  void Run(std::string_view text);
  bool AnyFailed() const { return any_failed_; }

 private:
  void Write(std::string_view text, const DiameterError* error);

  TableFormat& format_;
  OutputWriter& out_;
  MessageSink& messages_;
  MessageStyle style_;
  bool any_failed_ = false;
  TRadiusTable table_;
};

}  // namespace race
