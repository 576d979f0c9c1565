/*
 * Looks up texts by number in a table compiled in from an included data list, and fills in their
 * placeholders. LoadStr scans the table in order, and FormatStr builds on it, copying the format
 * while putting the arguments in place one by one.
 */
#include "core/string_table.h"

#include <algorithm>
#include <iterator>

namespace race {
namespace {

struct Entry {
  std::uint16_t id;
  std::string_view text;
};

constexpr Entry kEntries[] = {
#include "string_table_data.inc"
};

}  // namespace

std::string_view LoadStr(StringId id) {
  const auto key = static_cast<std::uint16_t>(id);
  // This is a linear scan: with duplicate ids the first entry wins, and no match gives the empty
  // view.
  const auto* it = std::find_if(std::begin(kEntries), std::end(kEntries),
                                [key](const Entry& e) { return e.id == key; });
  return it == std::end(kEntries) ? std::string_view{} : it->text;
}

std::string FormatStr(StringId id, std::initializer_list<std::string_view> args) {
  const std::string_view format = LoadStr(id);
  auto next_arg = args.begin();
  // The whole length at once: a long argument (a diameter of megabytes) is copied once.
  std::size_t length = format.size();
  for (const std::string_view arg : args)
    length += arg.size();
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A '%' as the last character has no kind after it, so it is copied as text.
    const bool placeholder = format[i] == '%' && i + 1 < format.size();
    if (!placeholder) {
      out += format[i];
      continue;
    }
    const char kind = format[++i];
    if (kind == 's' || kind == 'd' || kind == 'p') {
      // Arguments beyond the placeholders are ignored, and a placeholder after the last argument
      // adds nothing: "%s+%s" with {"a"} gives "a+".
      if (next_arg != args.end()) out += *next_arg++;
    } else if (kind == '%') {
      out += '%';
    } else {
      // An unknown kind keeps both characters, so "%x" stays "%x".
      out += '%';
      out += kind;
    }
  }
  return out;
}

}  // namespace race
