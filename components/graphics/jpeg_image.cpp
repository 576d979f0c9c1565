/*
 * Keeps a JPEG graphic's length-prefixed bytes and reads only its header on load, then decodes the
 * whole picture the first time it is drawn and keeps that bitmap for later draws; it also
 * registers and unregisters the class by name.
 */
#include "components/graphics/jpeg_image.h"

#include "components/graphics/jpeg_decoder.h"

#include <QDataStream>
#include <QIODevice>
#include <QPainter>

#include <utility>

namespace race {

void TJPEGImage::LoadFromStream(QDataStream& stream) {
  quint32 length = 0;
  stream >> length;
  // The length is checked against what is left before anything is allocated for it.
  if (stream.status() != QDataStream::Ok || length > stream.device()->bytesAvailable()) {
    throw Exception("Stream read error");
  }
  QByteArray data(static_cast<qsizetype>(length), Qt::Uninitialized);
  stream.readRawData(data.data(), static_cast<int>(length));
  // The header is read into a local first, so a throwing EJPEG leaves the previous bytes, size and
  // bitmap as they were; L = 0 skips libjpeg and leaves a 0 × 0 graphic for which Empty() holds.
  const JpegHeader header = length > 0 ? ReadJpegHeader(data) : JpegHeader{};
  data_ = std::move(data);
  width_ = header.width;
  height_ = header.height;
  grayscale_ = header.grayscale;
  // Dropping the old bitmap and decoded_ makes the next Draw decode the new bytes.
  bitmap_ = QImage();
  decoded_ = false;
}

void TJPEGImage::Draw(QPainter& canvas, const QRect& rect) {
  if (Empty()) return;
  if (!decoded_) Decode();
  if (!bitmap_.isNull()) canvas.drawImage(rect, bitmap_);
}

void TJPEGImage::Decode() {
  JpegDecoding decoding = DecodeJpeg(data_);
  bitmap_ = std::move(decoding.bitmap);
  decoded_ = true;
  ++decode_count_;
  if (decoding.error_code != 0) throw EJPEG(decoding.error_code);
}

void RegisterJPEGImageClass() {
  RegisterPictureClass({"TJPEGImage", {"jpeg", "jpg"}, "JPEG Image File", [] {
                          return std::make_unique<TJPEGImage>();
                        }});
}

void UnregisterJPEGImageClass() {
  UnregisterPictureClass("TJPEGImage");
}

}  // namespace race
