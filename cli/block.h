#pragma once
// A block of diameters in input order, and what computing them wrote: the bytes of standard
// output and the messages for standard error, each at its place among those bytes. Blocks
// are reused, so that their storage is allocated once.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/byte_buffer.h"

namespace race {

struct Block {
  // A block is full from this many diameters, or this many bytes of their texts: a few
  // milliseconds of work, whose rows stay well under a megabyte.
  static constexpr std::size_t kMostTexts = 1024;
  static constexpr std::size_t kMostTextBytes = 65536;

  struct Message {
    std::size_t at;   // the bytes of `out` before it
    std::size_t end;  // where it ends in `message_text`, which follows the one before
  };

  void Clear() {
    texts.clear();
    ends.clear();
    out.Clear();
    message_text.clear();
    messages.clear();
  }
  void Add(std::string_view text) {
    texts += text;
    ends.push_back(texts.size());
  }
  bool Empty() const { return ends.empty(); }
  bool Full() const { return ends.size() >= kMostTexts || texts.size() >= kMostTextBytes; }
  std::size_t Count() const { return ends.size(); }
  std::string_view Text(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(texts).substr(begin, ends[i] - begin);
  }

  // The diameters, one after another.
  std::string texts;
  std::vector<std::size_t> ends;
  // What they wrote.
  ByteBuffer out;
  std::string message_text;
  std::vector<Message> messages;
};

}  // namespace race
