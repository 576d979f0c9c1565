/*
 * Builds a title from a path: the part after the last slash, cut at its first dot, with each
 * character after the first put in lower case. Characters are decoded with Utf8SequenceAt and
 * encoded again with AppendUtf8, so ill-formed bytes pass through unchanged.
 */
#include "rules/application_title.h"

#include "core/utf8.h"

#include <cstddef>

namespace race {
namespace {

char32_t ToLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // À..Þ without ×
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;             // Ѐ..Џ -> ѐ..џ
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;             // А..Я -> а..я
  return c;
}

std::string LowerAfterFirst(std::string_view name) {
  if (name.empty()) return {};
  // The first sequence is copied as raw bytes, valid or not, which keeps its case.
  const std::size_t first = Utf8SequenceAt(name, 0).length;
  std::string out(name.substr(0, first));
  for (std::size_t i = first; i < name.size();) {
    const Utf8Sequence c = Utf8SequenceAt(name, i);
    if (c.valid) {
      AppendUtf8(out, ToLower(c.code));
    } else {
      out.append(name.substr(i, c.length));
    }
    // Every length is at least 1, so the loop always advances and ends.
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
  // Without a dot, find gives npos and substr keeps the whole name; a leading dot gives an empty
  // title.
  name = name.substr(0, name.find('.'));
  return LowerAfterFirst(name);
}

std::string PageTitle(std::string_view path) {
  // An empty path, or a folder's address, names no file, so the program's own name is used:
  // "/srv/calc/" gives "race".
  if (path.empty() || path.back() == '/') return std::string(kProgramName);
  return ApplicationTitle(path);
}

}  // namespace race
