#include "cli/output_writer.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>  // strerror
#include <string>

#include "cli/output_error.h"

namespace race {

OutputWriter::OutputWriter(int fd)
    : buffer_(new char[kBufferSize]), room_(kBufferSize), own_buffer_(buffer_), fd_(fd) {}

OutputWriter::OutputWriter(ByteBuffer& memory) : memory_(&memory) {
  Restart();
}

void OutputWriter::Flush() {
  if (memory_ != nullptr) {
    memory_->SetSize(used_);
    return;
  }
  const std::size_t used = used_;
  used_ = 0;  // a failed write is not repeated
  WriteAll({buffer_, used});
}

void OutputWriter::Restart() {
  used_ = 0;
  buffer_ = memory_->Data();
  room_ = memory_->Room();
}

void OutputWriter::MakeRoom(std::size_t size) {
  if (memory_ == nullptr) {
    Flush();
    return;
  }
  memory_->SetSize(used_);
  memory_->Reserve(std::max({2 * room_, used_ + size, kBufferSize}));
  buffer_ = memory_->Data();
  room_ = memory_->Room();
}

void OutputWriter::WriteLong(std::string_view text) {
  if (memory_ == nullptr && text.size() >= kBufferSize) {
    Flush();
    WriteAll(text);
    return;
  }
  MakeRoom(text.size());
  std::memcpy(buffer_ + used_, text.data(), text.size());
  used_ += text.size();
}

void OutputWriter::WriteAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd_, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        WaitUntilWritable();
        continue;
      }
      const int error = errno;
      throw OutputError(std::string("write error: ") + std::strerror(error), error == EPIPE);
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Whoever started us may have left the descriptor non-blocking; a slow reader then only means
// waiting. poll reports a closed reader as writable, and the next write says EPIPE.
void OutputWriter::WaitUntilWritable() const {
  pollfd ready{fd_, POLLOUT, 0};
  while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
}

}  // namespace race
