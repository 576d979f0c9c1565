// race_icon_converter [--glyph-cells N] [--scale N] INPUT.xpm OUTPUT: writes one of the
// program's XPM bitmaps, read by the XPM reader the window itself uses, as a PNG with an alpha
// channel (the icon for the desktop's icon theme) or, for an OUTPUT ending in .pam, as a PAM of
// RGB_ALPHA tuples (the icon and the buttons' glyphs for the web page, whose generator packs
// them into its own PNGs). With --glyph-cells the bitmap is N glyph cells side by side and the
// output holds the first, the colour of the bitmap's bottom-left pixel made transparent, as the
// window's buttons draw it. With --scale every pixel becomes an N x N block, the bitmap's own
// hard edges kept at a size where no resampling may blur them. Needs no display: only Qt Gui's
// images.
#include "components/graphics/xpm_reader.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

struct Arguments {
  int glyph_cells = 0;
  int scale = 1;
  const char* input = nullptr;
  const char* output = nullptr;
};

// Counts start at 1; atoi gives 0 for a text that is no number.
std::optional<int> ParseCount(const char* text) {
  const int count = std::atoi(text);
  if (count <= 0) return std::nullopt;
  return count;
}

std::optional<Arguments> ParseArguments(int argc, char** argv) {
  Arguments arguments;
  int at = 1;
  // Each option takes a count; the two files come last.
  for (; argc - at > 2; at += 2) {
    const std::string_view option = argv[at];
    const std::optional<int> count = ParseCount(argv[at + 1]);
    if (!count) return std::nullopt;
    if (option == "--glyph-cells")
      arguments.glyph_cells = *count;
    else if (option == "--scale")
      arguments.scale = *count;
    else
      return std::nullopt;
  }
  if (argc - at != 2) return std::nullopt;
  arguments.input = argv[at];
  arguments.output = argv[at + 1];
  return arguments;
}

QImage FirstGlyph(const QImage& bitmap, int cells) {
  QImage glyph = bitmap.copy(0, 0, bitmap.width() / cells, bitmap.height());
  const QRgb transparent = bitmap.pixel(0, bitmap.height() - 1);
  for (int y = 0; y < glyph.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(glyph.scanLine(y));
    std::replace(row, row + glyph.width(), transparent, qRgba(0, 0, 0, 0));
  }
  return glyph;
}

// Each pixel repeated into a scale x scale block: nearest neighbour at a whole factor, where
// no pixel is left out or shown twice as often as another.
QImage Enlarged(const QImage& image, int scale) {
  QImage large(image.width() * scale, image.height() * scale, QImage::Format_ARGB32);
  for (int y = 0; y < large.height(); ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y / scale));
    auto* row = reinterpret_cast<QRgb*>(large.scanLine(y));
    for (int x = 0; x < large.width(); ++x)
      row[x] = source[x / scale];
  }
  return large;
}

QImage ReadBitmap(const char* path) {
  QFile file(QString::fromLocal8Bit(path));
  const QImage bitmap = file.open(QIODevice::ReadOnly) ? race::ReadXpm(file.readAll()) : QImage();
  if (bitmap.isNull()) throw std::runtime_error(std::string(path) + ": cannot be read as an XPM");
  return bitmap;
}

// Straight (not premultiplied) RGBA, transparent pixels as the reader leaves them.
void WritePam(const QImage& image, const char* path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "P7\nWIDTH " << image.width() << "\nHEIGHT " << image.height()
      << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const char tuple[] = {static_cast<char>(qRed(row[x])), static_cast<char>(qGreen(row[x])),
                            static_cast<char>(qBlue(row[x])), static_cast<char>(qAlpha(row[x]))};
      out.write(tuple, sizeof tuple);
    }
  }
  if (!out.flush()) throw std::runtime_error(std::string(path) + ": cannot write");
}

void Write(const QImage& image, const char* path) {
  if (std::string_view(path).ends_with(".pam")) return WritePam(image, path);
  QImageWriter writer(QString::fromLocal8Bit(path), "png");
  if (!writer.write(image))
    throw std::runtime_error(std::string(path) + ": " + writer.errorString().toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Arguments> arguments = ParseArguments(argc, argv);
  if (!arguments) {
    std::cerr << "usage: race_icon_converter [--glyph-cells N] [--scale N] INPUT.xpm "
                 "OUTPUT.png|OUTPUT.pam\n";
    return 2;
  }
  try {
    const QImage bitmap = ReadBitmap(arguments->input);
    const QImage chosen =
        arguments->glyph_cells ? FirstGlyph(bitmap, arguments->glyph_cells) : bitmap;
    Write(Enlarged(chosen, arguments->scale), arguments->output);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
