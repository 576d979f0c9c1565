#include "cli/output_writer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>  // strerror
#include <string>

#include "cli/output_error.h"

namespace race {

void OutputWriter::Flush() {
  const std::size_t used = used_;
  used_ = 0;  // a failed write is not repeated
  WriteAll({buffer_.data(), used});
}

void OutputWriter::WriteLong(std::string_view text) {
  Flush();
  if (text.size() >= buffer_.size()) {
    WriteAll(text);
  } else {
    text.copy(buffer_.data(), text.size());
    used_ = text.size();
  }
}

void OutputWriter::WriteAll(std::string_view text) {
  if (memory_ != nullptr) {
    memory_->append(text);
    return;
  }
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
