#pragma once
// The line on standard error for a diameter that failed: its text, then the message as the
// error box shows it.
//
//   race-table: '2,5': '2,5' is not a valid floating point value.
//
// A text of more than 64 characters is named by its first 64 and "…"; the message, which
// quotes the text, stays whole and exact. Both are valid UTF-8, each ill-formed sequence one
// U+FFFD. The single table writes the bare message instead, as it always has:
//
//   '2,5' is not a valid floating point value.
//
// Where standard error is a terminal, the control characters of both are escaped
// (cli/control_escape.h); into a file or a pipe the bytes stay as they are.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace race {

struct MessageStyle {
  bool bare = false;      // the single table's: the message alone
  bool terminal = false;  // standard error is a terminal
};

class DiameterMessage {
 public:
  // How many characters of a text name it.
  static constexpr std::size_t kNameLength = 64;

  // `message` and `full_stop` (the error box's "." or nothing) must outlive the line: a long
  // message is not copied unless it must change.
  DiameterMessage(const MessageStyle& style, std::string_view text, std::string_view message,
                  std::string_view full_stop);
  DiameterMessage(const DiameterMessage&) = delete;
  DiameterMessage& operator=(const DiameterMessage&) = delete;

  // The line, its line end included, in pieces to be written one after another.
  std::span<const std::string_view> Pieces() const { return {pieces_.data(), count_}; }

 private:
  void Add(std::string_view piece) { pieces_[count_++] = piece; }

  std::string prefix_;
  std::string shown_message_;  // the message changed for its showing, when it must be
  std::array<std::string_view, 4> pieces_;
  std::size_t count_ = 0;
};

}  // namespace race
