#pragma once
// The diameters of one run through one TRadiusTable, each written by the format as it comes.
// A diameter that fails keeps the rows computed before its error, as the grid would; its
// message goes to standard error, as "race-table: '<text>': <message>." or, for the single
// table, as the bare message that race-table always printed; then the next one follows.

#include <string>
#include <vector>

#include "core/radius_table.h"

namespace race {

class LineReader;
class OutputWriter;
class TableFormat;

class DiameterRunner {
 public:
  DiameterRunner(TableFormat& format, OutputWriter& out, bool bare_messages);

  // Each text in turn; "-" stands for every line of `standard_input`.
  void RunAll(const std::vector<std::string>& texts, LineReader& standard_input);
  void Run(const std::string& text);
  bool AnyFailed() const { return any_failed_; }

 private:
  void Report(const std::string& text, const std::string& message);

  TableFormat& format_;
  OutputWriter& out_;
  bool bare_messages_;
  bool any_failed_ = false;
  TRadiusTable table_;
  std::string line_;  // kept between lines, so that its storage is reused
};

}  // namespace race
