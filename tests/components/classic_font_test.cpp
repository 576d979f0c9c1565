// The window font's stored name, resolved as the window resolves it: the face the layout was
// measured with, found without asking fontconfig for a fallback list. Every such question is
// seen here, because this program's own FcFontSort stands in front of fontconfig's.
#include "components/look/classic_font.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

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

TEST(ClassicFontTest, StoredNameGivesTheMeasuredFaceWithoutAFallbackSearch) {
  InstallFontSubstitutes();
  // The toolkit's own default font is none of the window's business.
  QFontInfo(QApplication::font()).family();
  const int searches_before = fallback_searches;

  struct Case {
    int pixel_size;
    bool bold;
    int line_height;
  };
  for (const Case& c : {Case{11, false, 13}, Case{11, true, 13}, Case{16, false, 19}}) {
    SCOPED_TRACE(testing::Message() << c.pixel_size << " px" << (c.bold ? " bold" : ""));
    QFont font("MS Sans Serif");
    font.setPixelSize(c.pixel_size);
    font.setBold(c.bold);
    EXPECT_EQ(QFontInfo(font).family().toStdString(), "DejaVu Sans Condensed");
    EXPECT_EQ(QFontInfo(font).bold(), c.bold);
    EXPECT_EQ(QFontMetrics(font).height(), c.line_height);
    EXPECT_EQ(font.family().toStdString(), "MS Sans Serif") << "the stored name stays";
  }
  EXPECT_EQ(fallback_searches, searches_before);
}

}  // namespace
}  // namespace race
