#include "rules/application_title.h"

#include <cstddef>

namespace race {
namespace {

// The character at the start of `text` if it is one of one or two UTF-8 bytes, the only
// ones that can have a lower case here (all below U+0800). Otherwise `valid` is false and
// the byte is copied as it is, as are the following bytes of a longer sequence.
struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 1;
  bool valid = false;
};

Utf8Char FirstChar(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto continuation = [&](std::size_t i) {
    return i < text.size() && (byte(i) & 0xC0u) == 0x80u;
  };
  if (byte(0) < 0x80u) return {byte(0), 1, true};
  if ((byte(0) & 0xE0u) == 0xC0u && byte(0) >= 0xC2u && continuation(1)) {
    return {static_cast<char32_t>(((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu)), 2, true};
  }
  return {};
}

char32_t ToLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // À..Þ without ×
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;             // Ѐ..Џ -> ѐ..џ
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;             // А..Я -> а..я
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string LowerAfterFirst(std::string_view name) {
  if (name.empty()) return {};
  const std::size_t first = FirstChar(name).length;
  std::string out(name.substr(0, first));
  for (std::size_t i = first; i < name.size();) {
    const Utf8Char c = FirstChar(name.substr(i));
    if (c.valid) {
      AppendUtf8(out, ToLower(c.code));
    } else {
      out += name[i];
    }
    i += c.length;
  }
  return out;
}

}  // namespace

std::string ApplicationTitle(std::string_view executable_path) {
  std::string_view name = executable_path;
  if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  name = name.substr(0, name.find('.'));
  return LowerAfterFirst(name);
}

std::string PageTitle(std::string_view path) {
  if (path.empty() || path.back() == '/') return std::string(kProgramName);
  return ApplicationTitle(path);
}

}  // namespace race
