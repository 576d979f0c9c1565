#include "cli/parallel_runner.h"

#include "cli/input_error.h"
#include "cli/line_reader.h"
#include "cli/output_writer.h"
#include "cli/standard_error.h"
#include "cli/table_format.h"

namespace race {
namespace {

// A block's messages, each at the length its rows had then.
class BlockMessages final : public MessageSink {
 public:
  explicit BlockMessages(const ByteBuffer& rows) : rows_(rows) {}

  void Send(const DiameterMessage& message) override {
    for (const std::string_view piece : message.Pieces())
      text_ += piece;
    places_.push_back({rows_.Size(), text_.size()});
  }
  // Into the block, whose emptied storage comes back for the next one.
  void MoveInto(Block& block) {
    text_.swap(block.message_text);
    places_.swap(block.messages);
    text_.clear();
    places_.clear();
  }

 private:
  const ByteBuffer& rows_;
  std::string text_;
  std::vector<Block::Message> places_;
};

}  // namespace

// One worker's own table, format and memory, so that workers share nothing but the blocks.
class BlockComputer {
 public:
  BlockComputer(OutputFormat format, const MessageStyle& style)
      : out_(rows_),
        messages_(rows_),
        format_(MakeTableFormat(format, out_)),
        runner_(*format_, out_, messages_, style) {}

  void Compute(Block& block) {
    for (std::size_t i = 0; i < block.Count(); ++i)
      runner_.Run(block.Text(i));
    out_.Flush();
    // The rows change hands whole; the block's emptied room comes back for the next one.
    swap(rows_, block.out);
    rows_.Clear();
    out_.Restart();
    messages_.MoveInto(block);
  }
  bool AnyFailed() const { return runner_.AnyFailed(); }

 private:
  ByteBuffer rows_;
  OutputWriter out_;
  BlockMessages messages_;
  std::unique_ptr<TableFormat> format_;
  DiameterRunner runner_;
};

namespace {

std::vector<std::unique_ptr<BlockComputer>> MakeComputers(OutputFormat format,
                                                          const MessageStyle& style,
                                                          unsigned workers) {
  std::vector<std::unique_ptr<BlockComputer>> computers;
  for (unsigned i = 0; i < workers; ++i)
    computers.push_back(std::make_unique<BlockComputer>(format, style));
  return computers;
}

std::vector<BlockPipeline::Step> Steps(
    const std::vector<std::unique_ptr<BlockComputer>>& computers) {
  std::vector<BlockPipeline::Step> steps;
  for (const std::unique_ptr<BlockComputer>& computer : computers)
    steps.emplace_back([one = computer.get()](Block& block) { one->Compute(block); });
  return steps;
}

// Two blocks a worker: one computed while the other waits for the writer, so that no worker
// waits for its next.
constexpr unsigned kBlocksPerWorker = 2;

}  // namespace

ParallelRunner::ParallelRunner(OutputFormat format, OutputWriter& out, const MessageStyle& style,
                               unsigned workers)
    : out_(out),
      format_(MakeTableFormat(format, out)),
      alone_(*format_, out, standard_error_, style),
      computers_(MakeComputers(format, style, workers)),
      pipeline_(
          Steps(computers_), [this](Block& block) { WriteBlock(block); },
          kBlocksPerWorker * workers + 2) {}

ParallelRunner::~ParallelRunner() = default;

void ParallelRunner::WriteStart() {
  alone_.WriteStart();
}

void ParallelRunner::RunAll(const std::vector<std::string>& texts, int standard_input) {
  LineReader input(standard_input, [this] {
    WriteAllSubmitted();
    out_.Flush();
  });
  try {
    for (const std::string& text : texts) {
      if (text == "-") {
        RunLines(input);
      } else {
        Add(text);
      }
    }
  } catch (const InputError&) {
    WriteAllSubmitted();
    throw;
  }
  WriteAllSubmitted();
}

bool ParallelRunner::AnyFailed() const {
  bool failed = alone_.AnyFailed();
  for (const std::unique_ptr<BlockComputer>& computer : computers_)
    failed = failed || computer->AnyFailed();
  return failed;
}

void ParallelRunner::RunLines(LineReader& input) {
  while (const std::optional<std::string_view> line = input.ReadLine())
    Add(*line);
}

void ParallelRunner::Add(std::string_view text) {
  if (text.size() > Block::kMostTextBytes) {
    // The writer is idle once all before it is written, and the output is this thread's.
    WriteAllSubmitted();
    alone_.Run(text);
    return;
  }
  if (current_ == nullptr) current_ = &pipeline_.Next();
  current_->Add(text);
  if (current_->Full()) SubmitCurrent();
}

void ParallelRunner::SubmitCurrent() {
  if (current_ == nullptr) return;
  Block& block = *current_;
  current_ = nullptr;
  pipeline_.Submit(block);
}

void ParallelRunner::WriteAllSubmitted() {
  SubmitCurrent();
  pipeline_.Drain();
}

void ParallelRunner::WriteBlock(Block& block) {
  const std::string_view rows = block.out.View();
  const std::string_view message_text = block.message_text;
  std::size_t rows_written = 0;
  std::size_t message_begin = 0;
  for (const Block::Message& message : block.messages) {
    out_.Write(rows.substr(rows_written, message.at - rows_written));
    out_.Flush();  // the rows first, where both outputs meet
    WriteStandardError(message_text.substr(message_begin, message.end - message_begin));
    rows_written = message.at;
    message_begin = message.end;
  }
  out_.Write(rows.substr(rows_written));
}

}  // namespace race
