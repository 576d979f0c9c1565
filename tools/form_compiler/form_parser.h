#pragma once
// Reads the readable window description (resources/*.form, its text described in
// form_compiler.h) into a FormObject, the one reading that both of the compiler's outputs are
// written from.

#include "tools/form_compiler/form_tree.h"

#include <filesystem>
#include <string_view>

namespace race {

// The root object of `text`; graphic files are read relative to `base_dir`. Throws
// FormTextError (form_lexer.h) with the line of the first mistake, for a graphic file that
// cannot be read, and for a name or value too long for the binary stream.
FormObject ParseFormText(std::string_view text, const std::filesystem::path& base_dir);

}  // namespace race
