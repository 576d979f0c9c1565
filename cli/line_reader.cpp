#include "cli/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/input_error.h"

namespace race {
namespace {

constexpr std::size_t kChunk = 65536;

}  // namespace

LineReader::LineReader(int fd, std::function<void()> before_wait)
    : fd_(fd), before_wait_(std::move(before_wait)), buffer_(kChunk) {}

bool LineReader::ReadLine(std::string& line) {
  std::size_t searched = begin_;  // no LF before here
  for (;;) {
    const void* found = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
    if (found != nullptr) {
      const auto lf = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data());
      std::size_t length = lf - begin_;
      if (length > 0 && buffer_[lf - 1] == '\r') --length;
      line.assign(buffer_.data() + begin_, length);
      begin_ = lf + 1;
      return true;
    }
    const std::size_t unread = end_ - begin_;
    if (!Fill()) break;
    searched = begin_ + unread;  // Fill moves the unread bytes to the front
  }
  if (begin_ == end_) return false;
  line.assign(buffer_.data() + begin_, end_ - begin_);
  begin_ = end_;
  return true;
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
