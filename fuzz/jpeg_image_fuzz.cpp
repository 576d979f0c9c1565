// Feeds arbitrary bytes to the JPEG graphic as the data of its stored stream: the header pass
// at load, the full decode at the first draw, and libjpeg's fatal errors on the way back out.
// A finding is a crash, a sanitizer report, an error other than EJPEG, or a graphic that
// breaks its own promises: a size that changes when it decodes, a second decode, or a decode
// that ends without error in a bitmap of another size than its header.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "components/graphics/jpeg_decoder.h"
#include "components/graphics/jpeg_image.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// libjpeg allows 65500 × 65500, about 12 GB decoded: far beyond a fuzzer's memory. Below a
// megapixel (the picture has 131,480) every path of the decoder is still reached. The sizes
// are padded to whole 32-pixel blocks, because a picture 1 pixel wide still costs libjpeg a
// full block of every component in each row.
bool SmallEnoughToDecode(int width, int height) {
  const auto padded = [](int side) { return (static_cast<std::int64_t>(side) + 31) / 32 * 32; };
  return padded(width) * padded(height) <= std::int64_t{1} << 20;
}

// [L: 32-bit little-endian][L bytes], the graphic's own stream.
QByteArray GraphicStream(const std::uint8_t* data, std::size_t size) {
  QByteArray stream;
  QDataStream out(&stream, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out << static_cast<quint32>(size);
  out.writeRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
  return stream;
}

bool Load(race::TJPEGImage& image, const QByteArray& stream) {
  QDataStream in(stream);
  in.setByteOrder(QDataStream::LittleEndian);
  try {
    image.LoadFromStream(in);
  } catch (const race::EJPEG&) {
    return false;
  }
  return true;
}

// Draws into a small canvas: the copy is clipped, the decode is whole.
void Draw(race::TJPEGImage& image, QImage& canvas) {
  QPainter painter(&canvas);
  try {
    image.Draw(painter, QRect(0, 0, image.Width(), image.Height()));
  } catch (const race::EJPEG&) {
  }
}

void CheckGraphic(const QByteArray& stream) {
  race::TJPEGImage image;
  if (!Load(image, stream) || image.Empty()) return;
  const int width = image.Width();
  const int height = image.Height();
  Require(width > 0 && height > 0);
  if (!SmallEnoughToDecode(width, height)) return;

  QImage canvas(16, 16, QImage::Format_RGB32);
  Draw(image, canvas);
  Draw(image, canvas);
  Require(image.DecodeCount() == 1);
  Require(image.Width() == width && image.Height() == height);
}

// The decoder itself, for what the graphic keeps to itself: the code and the bitmap.
void CheckDecoder(const QByteArray& jpeg) {
  race::JpegHeader header;
  try {
    header = race::ReadJpegHeader(jpeg);
  } catch (const race::EJPEG&) {
    return;
  }
  if (!SmallEnoughToDecode(header.width, header.height)) return;
  const race::JpegDecoding decoding = race::DecodeJpeg(jpeg);
  Require(decoding.warnings >= 0);
  if (decoding.error_code != 0) return;
  Require(decoding.bitmap.width() == header.width && decoding.bitmap.height() == header.height);
  Require(decoding.bitmap.format() == QImage::Format_RGB32);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckGraphic(GraphicStream(data, size));
  const QByteArray jpeg =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  CheckDecoder(jpeg);
  return 0;
}
