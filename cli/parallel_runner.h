#pragma once
// The diameters of one run computed on many threads and written in input order, byte for byte
// what DiameterRunner writes alone: standard output, and each message on standard error after
// the rows before it. One reader (the calling thread) cuts the TEXTs and the lines of standard
// input into blocks, workers compute them with tables of their own, and one writer puts each
// block out in its turn (cli/block_pipeline.h).
//
// What one thread does at a given moment, this does at the same moment: before any read of
// standard input that would wait, everything owed so far is written and flushed, so a slow
// pipe's rows appear as each line comes; a text longer than a block's room is computed alone,
// in its turn, and written as it is computed, so that its rows and messages are never held in
// memory. The threads start with the first full block: fewer diameters are answered as one
// thread answers them. Not for a terminal's input, whose lines are answered one by one.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/block_pipeline.h"
#include "cli/command_line.h"
#include "cli/diameter_message.h"
#include "cli/diameter_runner.h"
#include "cli/message_sink.h"

namespace race {

class LineReader;
class OutputWriter;
class TableFormat;
class BlockComputer;

class ParallelRunner {
 public:
  // The threads start with the first full block; where none can be started, this one
  // computes everything.
  ParallelRunner(OutputFormat format, OutputWriter& out, const MessageStyle& style,
                 unsigned workers);
  ~ParallelRunner();

  void WriteStart();
  // Each text in turn; "-" stands for every line of standard input. Throws InputError once
  // the diameters before the failed read are written, and what stopped the writer.
  void RunAll(const std::vector<std::string>& texts, int standard_input);
  bool AnyFailed() const;

 private:
  void RunLines(LineReader& input);
  void Add(std::string_view text);
  void SubmitCurrent();
  void StartThreads();
  void RunAlone(const Block& block);
  // Everything so far written: the blocks submitted, and the one being filled.
  void WriteAllSoFar();
  void WriteBlock(Block& block);

  OutputWriter& out_;
  StandardErrorSink standard_error_;
  std::unique_ptr<TableFormat> format_;
  DiameterRunner alone_;  // the header, and the texts computed alone
  std::vector<std::unique_ptr<BlockComputer>> computers_;
  Block first_;  // the first block, filled before any thread has started
  std::optional<BlockPipeline> pipeline_;
  bool alone_only_ = false;
  Block* current_ = nullptr;
};

}  // namespace race
