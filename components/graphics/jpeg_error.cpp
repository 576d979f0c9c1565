/*
 * Builds the EJPEG message from the string table around libjpeg's code and keeps the code.
 */
#include "components/graphics/jpeg_error.h"

#include "core/string_table.h"

#include <string>

namespace race {

EJPEG::EJPEG(int code)
    : Exception(FormatStr(StringId::SJPEGError, {std::to_string(code)})), code_(code) {}

}  // namespace race
