// race_form_compiler INPUT.form OUTPUT: writes the binary stream of a window description.
// Run by the build (resources/CMakeLists.txt); the format is described in form_compiler.h.
#include "tools/form_compiler/form_compiler.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: race_form_compiler INPUT.form OUTPUT\n";
    return 2;
  }
  const std::filesystem::path input = argv[1];
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << input.string() << ": cannot read\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    const std::string stream = race::CompileFormText(text, input.parent_path());
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << stream;
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& error) {
    std::cerr << input.string() << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}
