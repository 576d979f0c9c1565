#include "cli/parallel_runner.h"

#include "cli/input_error.h"
#include "cli/line_reader.h"
#include "cli/output_writer.h"
#include "cli/pipe_room.h"
#include "cli/standard_error.h"
#include "cli/table_format.h"

#include <system_error>
#include <utility>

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
      computers_(MakeComputers(format, style, workers)) {}

ParallelRunner::~ParallelRunner() = default;

void ParallelRunner::WriteStart() {
  alone_.WriteStart();
}

void ParallelRunner::RunAll(const std::vector<std::string>& texts, int standard_input) {
  LineReader input(standard_input, [this] {
    WriteAllSoFar();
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
    WriteAllSoFar();
    throw;
  }
  WriteAllSoFar();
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
    // Once all before it is written, the output is this thread's.
    WriteAllSoFar();
    alone_.Run(text);
    return;
  }
  if (current_ == nullptr) {
    current_ = pipeline_ ? &pipeline_->Next() : &first_;
    current_->Clear();
  }
  current_->Add(text);
  if (current_->Full()) SubmitCurrent();
}

// The threads start with the first full block: an input that never fills one (a few TEXTs, a
// short file, a slow pipe's lines now and then) is answered as one thread answers it, without
// their start and their hand-overs.
void ParallelRunner::SubmitCurrent() {
  if (current_ == nullptr) return;
  if (!pipeline_ && !alone_only_) StartThreads();
  if (!pipeline_) {
    RunAlone(*current_);
  } else {
    if (current_ == &first_) {
      Block& block = pipeline_->Next();
      std::swap(block, first_);
      current_ = &block;
    }
    pipeline_->Submit(*current_);
  }
  current_ = nullptr;
}

void ParallelRunner::StartThreads() {
  RaisePipeRoom(out_.Fd());
  try {
    pipeline_.emplace(
        Steps(computers_), [this](Block& block) { WriteBlock(block); },
        kBlocksPerWorker * computers_.size() + 2);
  } catch (const std::system_error&) {
    alone_only_ = true;  // no thread could be started: this one does it all
  }
}

void ParallelRunner::RunAlone(const Block& block) {
  for (std::size_t i = 0; i < block.Count(); ++i)
    alone_.Run(block.Text(i));
}

void ParallelRunner::WriteAllSoFar() {
  if (!pipeline_) {
    if (current_ != nullptr) RunAlone(*current_);
    current_ = nullptr;
    return;
  }
  SubmitCurrent();
  pipeline_->Drain();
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
