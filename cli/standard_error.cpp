/*
 * Writes a line to standard error with writev, from at most eight pieces. It retries after an
 * interruption and resumes after a partial write, until every byte is out or a write fails.
 */
#include "cli/standard_error.h"

#include <sys/uio.h>  // writev
#include <unistd.h>

#include <array>
#include <cassert>
#include <cerrno>

namespace race {

void WriteStandardError(std::string_view line) {
  WriteStandardError(std::span<const std::string_view>(&line, 1));
}

void WriteStandardError(std::span<const std::string_view> pieces) {
  constexpr std::size_t kMostPieces = 8;
  std::array<iovec, kMostPieces> vectors;
  assert(pieces.size() <= kMostPieces);
  std::size_t count = 0;
  for (const std::string_view piece : pieces) {
    // Empty pieces are dropped, so a line of only empty pieces makes no call at all.
    if (!piece.empty()) vectors[count++] = {const_cast<char*>(piece.data()), piece.size()};
  }
  iovec* next = vectors.data();
  while (count > 0) {
    const ssize_t written = writev(STDERR_FILENO, next, static_cast<int>(count));
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes, or a failure other than EINTR, ends the attempt and the bytes left
    // are dropped.
    if (written <= 0) return;
    // Past what was written, which may end inside a piece.
    auto left = static_cast<std::size_t>(written);
    // Example: pieces of 4 and 8 bytes with 10 written. The first piece is skipped, leaving 6, and
    // the second starts 6 bytes in with 2 left.
    while (count > 0 && left >= next->iov_len) {
      left -= next->iov_len;
      ++next;
      --count;
    }
    if (count > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + left;
      next->iov_len -= left;
    }
  }
}

}  // namespace race
