// race_form_compiler [--json] INPUT.form OUTPUT: writes the binary stream of a window
// description, or with --json the description as JSON. Run by the build (resources/ and
// web/ CMakeLists); the stream is described in form_compiler.h, the JSON in form_json.h.
#include "tools/form_compiler/form_compiler.h"
#include "tools/form_compiler/form_json.h"
#include "tools/form_compiler/form_parser.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string_view>

int main(int argc, char** argv) {
  const bool json = argc == 4 && std::string_view(argv[1]) == "--json";
  if (argc != 3 && !json) {
    std::cerr << "usage: race_form_compiler [--json] INPUT.form OUTPUT\n";
    return 2;
  }
  const std::filesystem::path input = argv[argc - 2];
  const char* output = argv[argc - 1];
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << input.string() << ": cannot read\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    const std::string written = json
                                    ? race::FormJson(race::ParseFormText(text, input.parent_path()))
                                    : race::CompileFormText(text, input.parent_path());
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << written;
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + output);
  } catch (const std::exception& error) {
    std::cerr << input.string() << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}
