#pragma once
// Blocks computed by worker threads and written by one writer thread in the order they were
// submitted, as GNU parallel's --keep-order does, so that every thread count writes the same
// bytes. A fixed set of blocks goes round (filled, computed, written, filled again), which
// bounds memory whatever the input's length.
//
// The first exception that a worker or the writer throws stops every thread; the caller's next
// Next, Submit or Drain throws it again. Only the submitting thread calls those three.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/block.h"

namespace race {

class BlockPipeline {
 public:
  using Step = std::function<void(Block&)>;

  // One worker thread for each of `computes`, each step a thread's own; `write` on the
  // writer thread. `blocks` goes round, at least two. Throws std::system_error when not even
  // the writer and one worker can be started.
  BlockPipeline(std::vector<Step> computes, Step write, std::size_t blocks);
  // Stops the threads; a block not yet written is dropped.
  ~BlockPipeline();
  BlockPipeline(const BlockPipeline&) = delete;
  BlockPipeline& operator=(const BlockPipeline&) = delete;

  // An empty block to fill, once one is free.
  Block& Next();
  // The block from Next, filled, to be computed and written after every earlier one.
  void Submit(Block& block);
  // Returns once every block submitted has been written.
  void Drain();

 private:
  struct Slot {
    Block* block;
    bool computed = false;
  };

  void Stop();
  void Work(const Step& compute);
  void WriteInOrder(const Step& write);
  // Under the lock.
  void Fail(std::exception_ptr failure);
  void ThrowIfFailed() const;

  std::vector<std::unique_ptr<Block>> blocks_;
  std::mutex mutex_;
  std::condition_variable freed_;     // a block is free again, or the run failed
  std::condition_variable queued_;    // a block waits for a worker, or the run stops
  std::condition_variable computed_;  // the next block to write may be ready, or the run stops
  std::vector<Block*> free_;
  std::deque<Slot*> to_compute_;
  std::deque<Slot> in_order_;  // every submitted block not yet written, in input order
  std::exception_ptr failure_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace race
