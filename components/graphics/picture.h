#pragma once
// The picture of a picture box: at most one graphic, read from the stored "Picture.Data".
//
// The stored value is the graphic's class name and then the graphic's own stream:
//   [n: 1 byte] [class name: n bytes, ASCII] [the graphic's stream]
// For a JPEG: 0A "TJPEGImage" [L: 32-bit little-endian] [L bytes of JPEG].

#include "components/graphics/graphic.h"

#include <QByteArray>

#include <memory>

namespace race {

class TPicture {
 public:
  // Replaces the graphic by the one `data` holds. A class name that no registered class
  // bears leaves the picture empty, silently. Throws what the graphic's reading throws.
  void LoadData(const QByteArray& data);

  TGraphic* Graphic() const { return graphic_.get(); }
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

 private:
  std::unique_ptr<TGraphic> graphic_;
};

}  // namespace race
