#pragma once
// The program's bitmaps (the icon and the button glyphs) are XPM texts, and this reads them:
// the values line, the colours of the "c" key ("None" or #hex) and the pixels, with any number
// of characters a pixel. The toolkit's own reader takes every form of XPM, but costs every start
// almost a millisecond for four small pictures (its handler, and the search for image-format
// plugins that comes before it).

#include <QByteArray>
#include <QImage>

namespace race {

// The image that the XPM text `data` describes, in ARGB32 ("None" fully transparent); a null
// image when it is no XPM of that form.
QImage ReadXpm(const QByteArray& data);

}  // namespace race
