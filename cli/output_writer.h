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
#include <string>
#include <string_view>

namespace race {

class OutputWriter {
 public:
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
    text.copy(buffer_.data() + used_, text.size());
    used_ += text.size();
  }
  void Put(char c) {
    if (used_ == buffer_.size()) Flush();
    buffer_[used_++] = c;
  }
  void Flush();

 private:
  void WriteLong(std::string_view text);
  void WriteAll(std::string_view text);
  void WaitUntilWritable() const;

  // A pipe's capacity: one write fills it.
  std::array<char, 65536> buffer_;
  std::size_t used_ = 0;
  int fd_ = -1;
  std::string* memory_ = nullptr;
};

}  // namespace race
