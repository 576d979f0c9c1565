/*
 * Grabs a widget's drawing as an opaque RGB32 image and compares chosen pixels by their #rrggbb
 * text, naming the probe and its resolved position on a mismatch.
 */
#include "tests/support/pixel_probe.h"

#include <gtest/gtest.h>
#include <QWidget>

#include <iomanip>
#include <sstream>

namespace race {

std::string Hex(QRgb colour) {
  std::ostringstream s;
  // Masking with 0xFFFFFF drops alpha and the padding keeps six digits, so 0xFF0000FF prints
  // #0000ff.
  s << '#' << std::hex << std::setw(6) << std::setfill('0') << (colour & 0xFFFFFF);
  return s.str();
}

QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void ExpectPixels(const QImage& image, std::initializer_list<PixelProbe> probes) {
  for (const PixelProbe& p : probes) {
    // A negative coordinate counts from the far edge: x = -1 on a 100-pixel-wide image gives 99.
    const int x = p.x < 0 ? image.width() + p.x : p.x;
    const int y = p.y < 0 ? image.height() + p.y : p.y;
    EXPECT_EQ(Hex(image.pixel(x, y)), Hex(p.colour)) << p.what << " at (" << x << ", " << y << ")";
  }
}

}  // namespace race
