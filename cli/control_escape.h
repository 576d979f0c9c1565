#pragma once
// A text made safe to show on a terminal: every C0 control character and DEL becomes a
// backslash escape, so that no byte of a typed text moves the cursor, recolours the screen or
// rewrites the line, as ls quotes a file's name only for a terminal. The escapes are C's:
// \a \b \t \n \v \f \r for those seven and \xHH (two lower-case hex digits) for the others,
// and a backslash is doubled, so that an escape reads one way only. Bytes from 0x80 pass.
//
//   the bytes  a ESC [ 3 1 m r e d CR  are shown as  a\x1b[31mred\r
//   the bytes  1 \ 2                    are shown as  1\\2

#include <string>
#include <string_view>

namespace race {

// Whether AppendEscapedControls would change `text`.
bool HasControls(std::string_view text);

// Appends `text` to `out` with its control characters escaped.
void AppendEscapedControls(std::string_view text, std::string& out);

}  // namespace race
