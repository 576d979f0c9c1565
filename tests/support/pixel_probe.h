#pragma once
// Pixels probed where a mistake in the drawing would show, named so that a failure says which
// part of the picture is wrong. Colours compare as "#rrggbb" texts, which a failure prints
// readably; alpha is left out.

#include <QImage>
#include <QRgb>

#include <initializer_list>
#include <string>

class QWidget;

namespace race {

std::string Hex(QRgb colour);

// The widget as drawn, opaque.
QImage Grab(QWidget* widget);

struct PixelProbe {
  int x, y;  // a negative one counts back from the right or bottom edge: -1 is the last
  QRgb colour;
  const char* what;
};

void ExpectPixels(const QImage& image, std::initializer_list<PixelProbe> probes);

}  // namespace race
