#pragma once
// The lines of a file descriptor, one at a time: the text as typed, blanks included, without
// its line end, LF or CR LF. A last line without a line end counts (a lone CR at its end
// stays); an empty input has no lines, and the LF at the end of the last line starts none.
// A UTF-8 byte-order mark at the very start of the input is no part of the first line, as
// spreadsheet exports and editors write one; anywhere else it is the line's own.
//
//   "1\r\n\n2"  ->  "1", "", "2"        "\xEF\xBB\xBF" "1\n"  ->  "1"
//
// Input is read in chunks into one buffer, which grows only to hold a line longer than
// itself: memory follows the longest line, never the number of lines. It grows in place
// (realloc moves a large block's pages instead of copying them, and leaves the new room
// untouched), so a line of 100 MB takes about 100 MB. Before each read
// that would wait (a terminal between two lines, a slow pipe), `before_wait` runs, so that
// whatever was answered so far can be shown first.

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace race {

class LineReader {
 public:
  LineReader(int fd, std::function<void()> before_wait);

  // The next line, valid until the next call; nothing at the end of the input. Throws
  // InputError.
  std::optional<std::string_view> ReadLine();

 private:
  struct Free {
    void operator()(char* bytes) const { std::free(bytes); }
  };

  // More bytes after end_; false at the end of the input.
  bool Fill();
  void Grow();
  void SkipByteOrderMark();

  int fd_;
  std::function<void()> before_wait_;
  std::unique_ptr<char, Free> buffer_;
  std::size_t size_ = 0;
  std::size_t begin_ = 0;  // the unread bytes are [begin_, end_)
  std::size_t end_ = 0;
  bool ended_ = false;
  bool at_start_ = true;
};

}  // namespace race
