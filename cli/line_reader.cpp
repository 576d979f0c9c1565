#include "cli/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>  // bad_alloc
#include <string>

#include "cli/input_error.h"

namespace race {
namespace {

constexpr std::size_t kChunk = 65536;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LineReader::LineReader(int fd, std::function<void()> before_wait)
    : fd_(fd), before_wait_(std::move(before_wait)) {
  Grow();
}

std::optional<std::string_view> LineReader::ReadLine() {
  if (at_start_) SkipByteOrderMark();
  std::size_t searched = begin_;  // no LF before here
  for (;;) {
    const void* found = std::memchr(buffer_.get() + searched, '\n', end_ - searched);
    if (found != nullptr) {
      const auto lf = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.get());
      std::size_t length = lf - begin_;
      if (length > 0 && buffer_.get()[lf - 1] == '\r') --length;
      const std::string_view line(buffer_.get() + begin_, length);
      begin_ = lf + 1;
      return line;
    }
    const std::size_t unread = end_ - begin_;
    if (!Fill()) break;
    searched = begin_ + unread;  // Fill moves the unread bytes to the front
  }
  if (begin_ == end_) return std::nullopt;
  const std::string_view line(buffer_.get() + begin_, end_ - begin_);
  begin_ = end_;
  return line;
}

// Reads on only while what has come could still be the start of a mark, so that a terminal's
// first line is not held back.
void LineReader::SkipByteOrderMark() {
  at_start_ = false;
  for (;;) {
    const std::string_view start(buffer_.get() + begin_, end_ - begin_);
    if (start.starts_with(kByteOrderMark)) {
      begin_ += kByteOrderMark.size();
      return;
    }
    if (!kByteOrderMark.starts_with(start) || !Fill()) return;
  }
}

void LineReader::Grow() {
  const std::size_t size = size_ == 0 ? kChunk : 2 * size_;
  char* grown = static_cast<char*>(std::realloc(buffer_.get(), size));
  if (grown == nullptr) throw std::bad_alloc();
  buffer_.release();
  buffer_.reset(grown);
  size_ = size;
}

bool LineReader::Fill() {
  if (ended_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == size_) Grow();  // one line fills it
  pollfd ready{fd_, POLLIN, 0};
  if (poll(&ready, 1, 0) == 0) before_wait_();
  for (;;) {
    const ssize_t count = read(fd_, buffer_.get() + end_, size_ - end_);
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
