#pragma once
// The JPEG graphic of the picture box: keeps the compressed bytes, knows its size from the
// header alone, and decodes the whole picture once, at its first draw.
//
//   load   → bytes kept, header read (760 × 173, colour); nothing decoded
//   Width(), Height() → from the header, never decode
//   first Draw → decode into a 24-bit bitmap, kept; copy it
//   later Draw → copy the kept bitmap
//
// A fatal decoder error at the first draw is thrown as EJPEG after the bitmap decoded so far
// has been kept, so that every later draw shows it without decoding again.

#include "components/graphics/graphic.h"
#include "components/graphics/jpeg_error.h"

#include <QByteArray>
#include <QImage>

namespace race {

class TJPEGImage : public TGraphic {
 public:
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Empty() const override { return data_.isEmpty(); }
  bool Grayscale() const { return grayscale_; }

  // Reads a 32-bit little-endian length L and L bytes of JPEG data; for L > 0 reads the
  // header. Throws EJPEG for a header libjpeg cannot read.
  void LoadFromStream(QDataStream& stream) override;

  void Draw(QPainter& canvas, const QRect& rect) override;

  // How many times the data has been decoded: 0 until the first draw, then 1 for good.
  int DecodeCount() const { return decode_count_; }

 private:
  void Decode();

  QByteArray data_;
  int width_ = 0;
  int height_ = 0;
  bool grayscale_ = false;
  QImage bitmap_;
  bool decoded_ = false;
  int decode_count_ = 0;
};

// Registers TJPEGImage for the extensions "jpeg" and "jpg" as "JPEG Image File".
void RegisterJPEGImageClass();
void UnregisterJPEGImageClass();

}  // namespace race
