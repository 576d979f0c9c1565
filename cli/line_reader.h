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
// itself: memory follows the longest line, never the number of lines. Before each read
// that would wait (a terminal between two lines, a slow pipe), `before_wait` runs, so that
// whatever was answered so far can be shown first.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace race {

class LineReader {
 public:
  LineReader(int fd, std::function<void()> before_wait);

  // The next line, valid until the next call; nothing at the end of the input. Throws
  // InputError.
  std::optional<std::string_view> ReadLine();

 private:
  // More bytes after end_; false at the end of the input.
  bool Fill();
  void SkipByteOrderMark();

  int fd_;
  std::function<void()> before_wait_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // the unread bytes are [begin_, end_)
  std::size_t end_ = 0;
  bool ended_ = false;
  bool at_start_ = true;
};

}  // namespace race
