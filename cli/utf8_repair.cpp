#include "cli/utf8_repair.h"

#include "core/utf8.h"

#include <cstddef>

namespace race {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t at = 0;  // the common case, without a call a byte
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80)
    ++at;
  while (at < bytes.size()) {
    const Utf8Sequence sequence = Utf8SequenceAt(bytes, at);
    if (!sequence.valid) return false;
    at += sequence.length;
  }
  return true;
}

void AppendRepairedUtf8(std::string_view bytes, std::string& out) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Well-formed runs are appended whole.
    std::size_t end = at;
    Utf8Sequence sequence;
    while (end < bytes.size()) {
      sequence = Utf8SequenceAt(bytes, end);
      if (!sequence.valid) break;
      end += sequence.length;
    }
    out.append(bytes.substr(at, end - at));
    if (end == bytes.size()) return;
    out.append(kReplacement);
    at = end + sequence.length;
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
  for (std::size_t back = 0; back <= 3; ++back) {
    if (back == at || !ContinuesUtf8(bytes[at - back])) return at - back;
  }
  return at;  // three continuation bytes before it: no sequence reaches it from before
}

}  // namespace race
