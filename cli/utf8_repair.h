#pragma once
// Bytes made valid UTF-8 for output that promises it: each ill-formed sequence becomes one
// U+FFFD, as the Unicode standard recommends (its "maximal subparts", which Python's
// bytes.decode("utf-8", "replace") and every browser also replace). Well-formed text passes
// unchanged.
//
//   "2,5"            -> "2,5"
//   "\xFF" "1"       -> "\uFFFD1"        a byte that never begins a sequence
//   "\xE2\x82" "1"   -> "\uFFFD1"        a three-byte sequence cut after two: one U+FFFD
//   "\xED\xA0\x80"   -> three U+FFFD     a surrogate, which UTF-8 must not encode
//   "\xC0\xAF"       -> two U+FFFD       an overlong "/"

#include <string>
#include <string_view>

namespace race {

bool IsValidUtf8(std::string_view bytes);

// Appends `bytes` to `out`, repaired.
void AppendRepairedUtf8(std::string_view bytes, std::string& out);

std::string RepairedUtf8(std::string_view bytes);

// Whether a byte continues a sequence (10xxxxxx) rather than beginning one.
inline bool ContinuesUtf8(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The place at or at most three bytes before `at` (at most bytes.size()) where `bytes` may
// be cut so that both sides, repaired alone, give what the whole gives: before a byte that
// continues no sequence, or after three that continue one (no sequence is longer than four).
// So a long text is repaired piece by piece.
std::size_t RepairCut(std::string_view bytes, std::size_t at);

}  // namespace race
