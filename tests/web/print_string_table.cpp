// Prints the rows of a string table as the generator writes them for C++ and the compiler
// reads them: "id TAB byte count TAB text LF" each, the text's bytes as they are.
#include <cstdint>
#include <iostream>
#include <string_view>

namespace {

struct Entry {
  std::uint16_t id;
  std::string_view text;
};

constexpr Entry kEntries[] = {
#include "string_table_data.inc"
};

}  // namespace

int main() {
  for (const Entry& entry : kEntries)
    std::cout << entry.id << '\t' << entry.text.size() << '\t' << entry.text << '\n';
  return std::cout.flush() ? 0 : 1;
}
