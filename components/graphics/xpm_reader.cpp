#include "components/graphics/xpm_reader.h"

#include <QBuffer>
#include <QImageReader>

namespace race {

QImage ReadXpm(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "XPM");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace race
