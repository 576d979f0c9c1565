/*
 * Reads a stored picture: a length-prefixed Latin-1 class name picks a registered class, and that
 * class's new graphic reads the rest of the same little-endian stream.
 */
#include "components/graphics/picture.h"

#include "core/errors.h"

#include <QBuffer>
#include <QDataStream>

namespace race {
namespace {

QString ReadClassName(QDataStream& stream) {
  quint8 length = 0;
  stream >> length;
  QByteArray name(length, Qt::Uninitialized);
  // A name cut short by the end of the data throws instead of looking up a truncated name.
  if (stream.status() != QDataStream::Ok || stream.readRawData(name.data(), length) != length) {
    throw Exception("Stream read error");
  }
  return QString::fromLatin1(name);
}

}  // namespace

void TPicture::LoadData(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QDataStream stream(&buffer);
  stream.setByteOrder(QDataStream::LittleEndian);

  // The old graphic goes first, so an unknown class, a bad name or a throwing load all leave the
  // picture empty.
  graphic_.reset();
  const TGraphicClass* graphic_class = FindPictureClass(ReadClassName(stream));
  if (graphic_class == nullptr) return;
  std::unique_ptr<TGraphic> graphic = graphic_class->create();
  graphic->LoadFromStream(stream);
  graphic_ = std::move(graphic);
}

}  // namespace race
