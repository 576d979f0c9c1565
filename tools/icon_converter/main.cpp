// race_icon_converter INPUT OUTPUT.png: writes an image that Qt reads (here the XPM icon) as a
// PNG with an alpha channel. Needs no display: only the image readers and writers of Qt Gui.
#include <QImage>
#include <QImageReader>
#include <QString>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: race_icon_converter INPUT OUTPUT.png\n";
    return 2;
  }
  QImageReader reader(QString::fromLocal8Bit(argv[1]));
  const QImage image = reader.read();
  if (image.isNull()) {
    std::cerr << argv[1] << ": " << reader.errorString().toStdString() << '\n';
    return 1;
  }
  // An XPM arrives indexed; the theme's PNG keeps the transparent pixels as alpha 0.
  if (!image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
