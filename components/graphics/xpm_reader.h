#pragma once
// The program's bitmaps (the icon and the button glyphs) are XPM texts. Qt's own reader
// handles them; asking it by format alone would also load and probe every image-format
// plugin installed, at start-up, for pictures whose format is never in doubt.

#include <QByteArray>
#include <QImage>

namespace race {

// The image that the XPM text `data` describes; a null image when it is no XPM.
QImage ReadXpm(const QByteArray& data);

}  // namespace race
