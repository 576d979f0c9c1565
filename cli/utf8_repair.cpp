#include "cli/utf8_repair.h"

#include <cstddef>

namespace race {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed sequence at `at`, or of its maximal subpart (at least 1)
// when it is ill-formed; `valid` tells which. The second byte's range depends on the first
// (it excludes overlongs, surrogates and values above U+10FFFF); the others are 80..BF.
std::size_t SequenceAt(std::string_view bytes, std::size_t at, bool& valid) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  valid = true;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    valid = false;
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= bytes.size()) {
      valid = false;
      return i;
    }
    const auto byte = static_cast<unsigned char>(bytes[at + i]);
    if (byte < low || byte > high) {
      valid = false;
      return i;
    }
    low = 0x80;
    high = 0xBF;
  }
  return length;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t ascii = 0;  // the common case, without a call a byte
  while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80)
    ++ascii;
  bool valid = true;
  for (std::size_t at = ascii; at < bytes.size() && valid;)
    at += SequenceAt(bytes, at, valid);
  return valid;
}

void AppendRepairedUtf8(std::string_view bytes, std::string& out) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Well-formed runs are appended whole.
    std::size_t end = at;
    bool valid = true;
    std::size_t length = 0;
    while (end < bytes.size()) {
      length = SequenceAt(bytes, end, valid);
      if (!valid) break;
      end += length;
    }
    out.append(bytes.substr(at, end - at));
    if (end == bytes.size()) return;
    out.append(kReplacement);
    at = end + length;
  }
}

std::string RepairedUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  AppendRepairedUtf8(bytes, out);
  return out;
}

std::size_t RepairCut(std::string_view bytes, std::size_t at) {
  if (at >= bytes.size()) return bytes.size();
  const auto continues = [&](std::size_t i) {
    return (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80;
  };
  for (std::size_t back = 0; back <= 3; ++back) {
    if (back == at || !continues(at - back)) return at - back;
  }
  return at;  // three continuation bytes before it: no sequence reaches it from before
}

}  // namespace race
