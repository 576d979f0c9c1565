#include "cli/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/input_error.h"

namespace race {
namespace {

constexpr std::size_t kChunk = 65536;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LineReader::LineReader(int fd, std::function<void()> before_wait)
    : fd_(fd), before_wait_(std::move(before_wait)), buffer_(kChunk) {}

std::optional<std::string_view> LineReader::ReadLine() {
  if (at_start_) SkipByteOrderMark();
  std::size_t searched = begin_;  // no LF before here
  for (;;) {
    const void* found = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
    if (found != nullptr) {
      const auto lf = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data());
      std::size_t length = lf - begin_;
      if (length > 0 && buffer_[lf - 1] == '\r') --length;
      const std::string_view line(buffer_.data() + begin_, length);
      begin_ = lf + 1;
      return line;
    }
    const std::size_t unread = end_ - begin_;
    if (!Fill()) break;
    searched = begin_ + unread;  // Fill moves the unread bytes to the front
  }
  if (begin_ == end_) return std::nullopt;
  const std::string_view line(buffer_.data() + begin_, end_ - begin_);
  begin_ = end_;
  return line;
}

// Reads on only while what has come could still be the start of a mark, so that a terminal's
// first line is not held back.
void LineReader::SkipByteOrderMark() {
  at_start_ = false;
  for (;;) {
    const std::string_view start(buffer_.data() + begin_, end_ - begin_);
    if (start.starts_with(kByteOrderMark)) {
      begin_ += kByteOrderMark.size();
      return;
    }
    if (!kByteOrderMark.starts_with(start) || !Fill()) return;
  }
}

bool LineReader::Fill() {
  if (ended_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // one line fills it
  pollfd ready{fd_, POLLIN, 0};
  if (poll(&ready, 1, 0) == 0) before_wait_();
  for (;;) {
    const ssize_t count = read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (count > 0) {
      end_ += static_cast<std::size_t>(count);
      return true;
    }
    if (count == 0) {
      ended_ = true;
      return false;
    }
    if (errno == EAGAIN) {
      poll(&ready, 1, -1);  // standard input left non-blocking by whoever started us
    } else if (errno != EINTR) {
      throw InputError(std::string("read error: ") + std::strerror(errno));
    }
  }
}

}  // namespace race
