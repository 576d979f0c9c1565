/*
 * Runs a fixed set of blocks through compute threads and one writer thread, all under one mutex.
 * Next takes a free block, and Submit appends a slot to in_order_ and queues a pointer to it for
 * the workers. Workers mark slots computed, and the writer writes only the front slot, then
 * returns its block to free_. Three condition variables wake each stage. A step's exception is
 * kept in failure_, sets stopping_, and is thrown again on the submitting thread.
 */
#include "cli/block_pipeline.h"

#include <cassert>
#include <system_error>

namespace race {

BlockPipeline::BlockPipeline(std::vector<Step> computes, Step write, std::size_t blocks) {
  assert(blocks >= 2 && !computes.empty());
  for (std::size_t i = 0; i < blocks; ++i) {
    blocks_.push_back(std::make_unique<Block>());
    free_.push_back(blocks_.back().get());
  }
  // Fewer workers than asked for, when the system will start no more, still do the work.
  try {
    // The writer starts first, so a writer that cannot start leaves threads_ empty and the
    // constructor throws.
    threads_.emplace_back([this, write = std::move(write)] { WriteInOrder(write); });
    for (Step& compute : computes)
      threads_.emplace_back([this, compute = std::move(compute)] { Work(compute); });
  } catch (const std::system_error&) {
    // Fewer than two threads means no writer and worker pair. Stop joins any thread that did start
    // before the exception goes on.
    if (threads_.size() < 2) {
      Stop();
      throw;
    }
  }
}

BlockPipeline::~BlockPipeline() {
  Stop();
}

void BlockPipeline::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  computed_.notify_all();
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

Block& BlockPipeline::Next() {
  std::unique_lock lock(mutex_);
  // Waking on failure_ as well keeps the submitter from waiting forever for a block that a stopped
  // writer will never free.
  freed_.wait(lock, [this] { return !free_.empty() || failure_; });
  ThrowIfFailed();
  Block* block = free_.back();
  free_.pop_back();
  lock.unlock();
  block->Clear();
  return *block;
}

void BlockPipeline::Submit(Block& block) {
  {
    const std::lock_guard lock(mutex_);
    ThrowIfFailed();
    in_order_.push_back({&block});
    to_compute_.push_back(&in_order_.back());  // a deque keeps its elements in place
  }
  queued_.notify_one();
}

void BlockPipeline::Drain() {
  std::unique_lock lock(mutex_);
  // The writer notifies freed_ after every pop, the last one included, so this wait sees in_order_
  // become empty.
  freed_.wait(lock, [this] { return in_order_.empty() || failure_; });
  ThrowIfFailed();
}

void BlockPipeline::Work(const Step& compute) {
  for (;;) {
    Slot* slot = nullptr;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [this] { return !to_compute_.empty() || stopping_; });
      if (stopping_) return;
      slot = to_compute_.front();
      to_compute_.pop_front();
    }
    try {
      compute(*slot->block);
    } catch (...) {
      const std::lock_guard lock(mutex_);
      Fail(std::current_exception());
      return;
    }
    bool next_to_write = false;
    {
      const std::lock_guard lock(mutex_);
      slot->computed = true;
      // Only a finished front slot can unblock the writer, so other completions skip the notify.
      next_to_write = slot == &in_order_.front();
    }
    if (next_to_write) computed_.notify_one();
  }
}

void BlockPipeline::WriteInOrder(const Step& write) {
  for (;;) {
    Block* block = nullptr;
    {
      std::unique_lock lock(mutex_);
      computed_.wait(
          lock, [this] { return stopping_ || (!in_order_.empty() && in_order_.front().computed); });
      if (stopping_) return;
      block = in_order_.front().block;
    }
    try {
      write(*block);
    } catch (...) {
      const std::lock_guard lock(mutex_);
      Fail(std::current_exception());
      return;
    }
    {
      const std::lock_guard lock(mutex_);
      in_order_.pop_front();
      // A block goes back to free_ only after write returns, so Next never hands out a block that
      // is still being written.
      free_.push_back(block);
    }
    freed_.notify_one();
  }
}

void BlockPipeline::Fail(std::exception_ptr failure) {
  // Later exceptions from other threads are dropped, and the caller sees the first.
  if (!failure_) failure_ = std::move(failure);
  stopping_ = true;
  queued_.notify_all();
  computed_.notify_all();
  freed_.notify_all();
}

void BlockPipeline::ThrowIfFailed() const {
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace race
