#pragma once
// Buffered writes that report their failure, to a file descriptor or into memory (a block of
// rows that a worker thread computes ahead of its turn). A full buffer is written out at
// once; the rest waits for Flush, which the owner calls before any wait for input, before a
// message on standard error and at the end. A failed write throws OutputError with the
// system's reason ("write error: No space left on device"), quietly for a closed pipe (EPIPE;
// SIGPIPE must be ignored). Nothing is written by the destructor, so an unflushed end is never
// a silent success.

#include <array>
#include <cstddef>
#include <cstring>  // memcpy
#include <string>
#include <string_view>

namespace race {

class OutputWriter {
 public:
  // A pipe's capacity: one write fills it.
  static constexpr std::size_t kBufferSize = 65536;

  explicit OutputWriter(int fd) : fd_(fd) {}
  // Flush appends to `memory`, which must outlive the writer.
  explicit OutputWriter(std::string& memory) : memory_(&memory) {}
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;

  void Write(std::string_view text) {
    if (text.size() > buffer_.size() - used_) {
      WriteLong(text);
      return;
    }
    if (text.size() <= 32) {
      CopyShort(text, buffer_.data() + used_);
    } else {
      std::memcpy(buffer_.data() + used_, text.data(), text.size());
    }
    used_ += text.size();
  }
  void Put(char c) {
    if (used_ == buffer_.size()) Flush();
    buffer_[used_++] = c;
  }
  // Room for `size` bytes, at most kBufferSize, after writing out what the buffer holds if it
  // must: the caller fills it and then says how much it used.
  char* Room(std::size_t size) {
    if (size > buffer_.size() - used_) Flush();
    return buffer_.data() + used_;
  }
  void Used(std::size_t size) { used_ += size; }
  void Flush();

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
  void WriteLong(std::string_view text);
  void WriteAll(std::string_view text);
  void WaitUntilWritable() const;

  std::array<char, kBufferSize> buffer_;
  std::size_t used_ = 0;
  int fd_ = -1;
  std::string* memory_ = nullptr;
};

}  // namespace race
