#pragma once
// Compiles a readable window description (resources/*.form) into the binary stream that the
// program embeds and components/form_reader reads at start-up.
//
// The binary stream. Integers are little-endian; a "short string" is one length byte and that
// many bytes of ASCII (class, object, property and identifier names).
//
//   stream    = "RFM1" object
//   object    = short-string(class name) short-string(object name)
//               { short-string(property name) value } 0x00
//               { object } 0x00
//   value     = one type byte, then its payload:
//     0x01  integer list: { integer value } 0x00          ColWidths = (69, 109, 114)
//     0x02  int8    0x03  int16    0x04  int32    0x05  int64   (the compiler picks the narrowest)
//     0x06  string: uint32 byte count, UTF-8               Caption = 'Результат'
//     0x07  identifier: short string                        Kind = bkOK
//     0x08  False   0x09  True
//     0x0A  raw bytes: uint32 count, the bytes              Data = {0A FF}
//     0x0B  identifier set: { short string } 0x00           Anchors = [akLeft, akTop]
//
// A class name is never empty, so a 0x00 where an object could start ends the children; a
// property name is never empty either, so a 0x00 there ends the properties.
//
// A graphic file, written in the text as ClassName('file') with the file beside the description,
// becomes raw bytes framed as the picture holder reads them:
//   0x0A, uint32 N, then N bytes: [1-byte name length][class name][uint32 file length][file bytes]
//
// The text: one "object Name: ClassName ... end" block per object, its "Name = value" lines
// first, then its children; "//" starts a comment. Values are written as in the examples above;
// True and False are booleans, any other bare name an identifier.

#include <filesystem>
#include <string>
#include <string_view>

namespace race {

// The stream for `text`; graphic files are read relative to `base_dir`. Throws FormTextError
// (form_lexer.h) with the line of the first mistake, or for a graphic file that cannot be read.
std::string CompileFormText(std::string_view text, const std::filesystem::path& base_dir);

}  // namespace race
