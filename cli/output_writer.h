#pragma once
// Buffered writes that report their failure, to a file descriptor or into memory (a block of
// rows that a worker thread computes ahead of its turn). A full buffer is written out at
// once; the rest waits for Flush, which the owner calls before any wait for input, before a
// message on standard error and at the end. A failed write throws OutputError with the
// system's reason ("write error: No space left on device"), quietly for a closed pipe (EPIPE;
// SIGPIPE must be ignored). Nothing is written by the destructor, so an unflushed end is never
// a silent success.

#include <cstddef>
#include <cstring>  // memcpy
#include <memory>
#include <string_view>

#include "cli/byte_buffer.h"

namespace race {

class OutputWriter {
 public:
  // A pipe's default capacity: one write fills it.
  static constexpr std::size_t kBufferSize = 65536;

  explicit OutputWriter(int fd);
  // Into `memory`'s room straight, which grows as it must; `memory` must outlive the writer.
  explicit OutputWriter(ByteBuffer& memory);
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;

  void Write(std::string_view text) {
    if (text.size() > room_ - used_) {
      WriteLong(text);
      return;
    }
    if (text.size() <= 32) {
      CopyShort(text, buffer_ + used_);
    } else {
      std::memcpy(buffer_ + used_, text.data(), text.size());
    }
    used_ += text.size();
  }
  void Put(char c) {
    if (used_ == room_) MakeRoom(1);
    buffer_[used_++] = c;
  }
  // Room for `size` bytes, at most kBufferSize, after writing out what the buffer holds if it
  // must: the caller fills it and then says how much it used.
  char* Room(std::size_t size) {
    if (size > room_ - used_) MakeRoom(size);
    return buffer_ + used_;
  }
  void Used(std::size_t size) { used_ += size; }
  int Fd() const { return fd_; }  // -1 into memory
  // Writes out what the buffer holds; into memory, makes it the memory's size.
  void Flush();
  // Into memory only: starts again at the start of the memory's room, which its owner may
  // have exchanged for another's.
  void Restart();

  // Copies a text of at most 32 bytes. Most texts are a cell's few bytes: two fixed-size
  // copies, which may overlap, cost a fraction of one of varying length.
  static void CopyShort(std::string_view text, char* to) {
    const char* from = text.data();
    const std::size_t n = text.size();
    if (n >= 16) {
      std::memcpy(to, from, 16);
      std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
  }

 private:
  // At least `size` bytes of room after used_: the buffer written out, or the memory grown.
  void MakeRoom(std::size_t size);
  void WriteLong(std::string_view text);
  void WriteAll(std::string_view text);
  void WaitUntilWritable() const;

  char* buffer_ = nullptr;
  std::size_t room_ = 0;
  std::size_t used_ = 0;
  std::unique_ptr<char[]> own_buffer_;  // for a file descriptor
  int fd_ = -1;
  ByteBuffer* memory_ = nullptr;
};

}  // namespace race
