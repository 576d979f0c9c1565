// The window font's stored name, resolved as the window resolves it: the face the layout was
// measured with, drawn exactly as that face draws, and found as a family of its own without
// asking fontconfig for a fallback list. Every such question is seen here, because this
// program's own FcFontSort stands in front of fontconfig's.
#include "components/look/classic_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

int fallback_searches = 0;

}  // namespace

// fontconfig's FcFontSort(config, pattern, trim, charsets, result), counted and passed on.
extern "C" void* FcFontSort(void* config, void* pattern, int trim, void** charsets, int* result) {
  using Sort = void* (*)(void*, void*, int, void**, int*);
  static const auto real = reinterpret_cast<Sort>(dlsym(RTLD_NEXT, "FcFontSort"));
  ++fallback_searches;
  return real(config, pattern, trim, charsets, result);
}

namespace race {
namespace {

QFont Font(const char* family, int pixel_size, bool bold, bool italic) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// A line of the window's own texts: a face of another width, or a style made up from another
// (a bold drawn thicker, an oblique slanted), shows in its pixels.
QImage Drawn(const QFont& font) {
  QImage image(240, 24, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.drawText(2, 18, QString::fromUtf8("Введите диаметр D= Результат 0,5"));
  return image;
}

TEST(ClassicFontTest, StoredNameGivesTheMeasuredFaceWithoutAFallbackSearch) {
  InstallFontSubstitutes();
  // The toolkit's own default font is none of the window's business.
  QFontInfo(QApplication::font()).family();
  const int searches_before = fallback_searches;

  struct Case {
    int pixel_size;
    bool bold;
    bool italic;
    int line_height;
  };
  for (const Case& c :
       {Case{11, false, false, 13}, Case{11, true, false, 13}, Case{11, false, true, 13},
        Case{11, true, true, 13}, Case{16, false, false, 19}}) {
    SCOPED_TRACE(testing::Message() << c.pixel_size << " px" << (c.bold ? " bold" : "")
                                    << (c.italic ? " italic" : ""));
    const QFont font = Font("MS Sans Serif", c.pixel_size, c.bold, c.italic);
    EXPECT_EQ(QFontInfo(font).family().toStdString(), "MS Sans Serif") << "a family of its own";
    EXPECT_EQ(QFontInfo(font).bold(), c.bold);
    EXPECT_EQ(QFontMetrics(font).height(), c.line_height);
    EXPECT_TRUE(Drawn(font) == Drawn(Font("DejaVu Sans Condensed", c.pixel_size, c.bold, c.italic)))
        << "drawn otherwise than the measured face";
    EXPECT_EQ(font.family().toStdString(), "MS Sans Serif") << "the stored name stays";
  }
  EXPECT_EQ(fallback_searches, searches_before);
  EXPECT_EQ(QFontDatabase::styles(QStringLiteral("MS Sans Serif")).size(), 4) << "all four faces";
}

}  // namespace
}  // namespace race
