#include "components/graphics/jpeg_image.h"

#include "components/graphics/jpeg_decoder.h"

#include <QDataStream>
#include <QIODevice>
#include <QPainter>

#include <utility>

namespace race {
namespace {

// The paint engine copies RGB32 rows as they are; RGB888 it would convert at every paint, and
// Qt spreads a conversion of this size over a pool of threads that it starts for it.
QImage ToPaintFormat(const QImage& rgb888) {
  QImage rgb32(rgb888.size(), QImage::Format_RGB32);
  if (rgb32.isNull()) return rgb888;
  const int width = rgb888.width();
  for (int y = 0; y < rgb888.height(); ++y) {
    const uchar* in = rgb888.constScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(rgb32.scanLine(y));
    for (int x = 0; x < width; ++x, in += 3)
      out[x] = qRgb(in[0], in[1], in[2]);
  }
  return rgb32;
}

}  // namespace

void TJPEGImage::LoadFromStream(QDataStream& stream) {
  quint32 length = 0;
  stream >> length;
  // The length is checked against what is left before anything is allocated for it.
  if (stream.status() != QDataStream::Ok || length > stream.device()->bytesAvailable()) {
    throw Exception("Stream read error");
  }
  QByteArray data(static_cast<qsizetype>(length), Qt::Uninitialized);
  stream.readRawData(data.data(), static_cast<int>(length));
  const JpegHeader header = length > 0 ? ReadJpegHeader(data) : JpegHeader{};
  data_ = std::move(data);
  width_ = header.width;
  height_ = header.height;
  grayscale_ = header.grayscale;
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
  bitmap_ = ToPaintFormat(decoding.bitmap);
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
