// The hicolor PNG that the build makes from the program's XPM icon: its size, its transparency
// and every pixel, against a reading of the XPM text of our own.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace race {
namespace {

constexpr int kIconSize = 32;

// The XPM as its text says: the quoted strings are the header, one per colour, then the rows.
struct XpmText {
  int width = 0, height = 0;
  std::map<char, QRgb> colours;
  std::vector<std::string> rows;
};

// A missing or unreadable file gives an empty text and so a zero-sized result, which the size
// assertions then reject.
XpmText ReadXpmText(const std::string& path) {
  std::ifstream in(path);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Captures what lies between each pair of double quotes, in file order, and ignores everything
  // outside them.
  const std::regex quoted("\"([^\"]*)\"");
  std::vector<std::string> strings;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted);
       it != std::sregex_iterator(); ++it)
    strings.push_back((*it)[1]);

  XpmText xpm;
  if (strings.empty()) return xpm;
  std::size_t colour_count = 0;
  // Only the header's first three numbers are read: width, height and colour count.
  std::istringstream(strings[0]) >> xpm.width >> xpm.height >> colour_count;
  // With too few strings for the colour table, only the sizes are returned, with no colours or
  // rows.
  if (colour_count >= strings.size()) return xpm;
  for (std::size_t i = 1; i <= colour_count; ++i) {
    const std::string& line = strings[i];  // "y c #FFFF00"
    // The colour is the line's last space-separated word and its key is the line's first
    // character, so each pixel is taken as one character.
    const std::string value = line.substr(line.rfind(' ') + 1);
    xpm.colours[line[0]] =
        value == "None" ? qRgba(0, 0, 0, 0) : QColor(QString::fromStdString(value)).rgba();
  }
  // Every string after the colour lines is a pixel row.
  xpm.rows.assign(strings.begin() + 1 + static_cast<std::ptrdiff_t>(colour_count), strings.end());
  return xpm;
}

// Transparent pixels compare as "transparent" whatever colour they keep under alpha 0.
QRgb Normalized(QRgb pixel) {
  return qAlpha(pixel) == 0 ? qRgba(0, 0, 0, 0) : pixel;
}

class IconTest : public ::testing::Test {
 protected:
  // Converted to ARGB32 so that pixel() gives alpha and colour in one fixed layout.
  const QImage png = QImage(QString(RACE_ICON_PNG)).convertToFormat(QImage::Format_ARGB32);
};

TEST_F(IconTest, IsThirtyTwoSquareWithAlpha) {
  ASSERT_FALSE(png.isNull()) << RACE_ICON_PNG;
  EXPECT_EQ(png.width(), kIconSize);
  EXPECT_EQ(png.height(), kIconSize);
  // Checked on the image as loaded, because the converted copy always has an alpha channel.
  EXPECT_TRUE(QImage(QString(RACE_ICON_PNG)).hasAlphaChannel());
}

TEST_F(IconTest, LandmarksKeepTheirColours) {
  struct Landmark {
    const char* what;
    int x, y;
    QRgb expected;
  };
  // Fixed pixels are checked without the XPM reader, so a fault in the reader cannot hide a wrong
  // PNG.
  const Landmark landmarks[] = {
      {"corner outside the seven", 0, 0, qRgba(0, 0, 0, 0)},
      {"outline of the bolt", 27, 0, qRgb(0x00, 0x00, 0x00)},
      {"bolt", 28, 0, qRgb(0xFF, 0xFF, 0x00)},
      {"light bevel of the seven", 1, 2, qRgb(0xFF, 0xFF, 0xFF)},
      {"dark bevel of the seven", 16, 3, qRgb(0x80, 0x80, 0x00)},
      {"sea of the globe", 26, 17, qRgb(0x00, 0x00, 0xFF)},
      {"land of the globe", 25, 18, qRgb(0x00, 0x80, 0x00)},
      {"spark on the globe", 19, 18, qRgb(0x00, 0xFF, 0x00)},
  };
  ASSERT_FALSE(png.isNull()) << RACE_ICON_PNG;
  for (const Landmark& mark : landmarks)
    EXPECT_EQ(Normalized(png.pixel(mark.x, mark.y)), mark.expected)
        << mark.what << " at (" << mark.x << ", " << mark.y << "): 0x" << std::hex
        << png.pixel(mark.x, mark.y) << " instead of 0x" << mark.expected;
}

TEST_F(IconTest, EveryPixelIsTheXpmColour) {
  const XpmText xpm = ReadXpmText(RACE_ICON_XPM);
  ASSERT_EQ(QSize(xpm.width, xpm.height), QSize(kIconSize, kIconSize)) << RACE_ICON_XPM;
  ASSERT_EQ(xpm.rows.size(), static_cast<std::size_t>(kIconSize)) << RACE_ICON_XPM;
  ASSERT_EQ(png.size(), QSize(kIconSize, kIconSize)) << RACE_ICON_PNG;
  for (int y = 0; y < kIconSize; ++y) {
    const std::string& row = xpm.rows[static_cast<std::size_t>(y)];
    ASSERT_EQ(row.size(), static_cast<std::size_t>(kIconSize)) << "XPM row " << y;
    for (int x = 0; x < kIconSize; ++x) {
      const char key = row[static_cast<std::size_t>(x)];
      // at() throws for a key missing from the colour table, and the test then reports a failure.
      const QRgb expected = xpm.colours.at(key);
      const QRgb actual = Normalized(png.pixel(x, y));
      // ASSERT stops at the first differing pixel and prints both values in hex and decimal.
      ASSERT_EQ(actual, expected) << "(" << x << ", " << y << ") '" << key << "': PNG 0x"
                                  << std::hex << actual << ", XPM 0x" << expected << std::dec
                                  << " (" << actual << " vs " << expected << ")";
    }
  }
}

}  // namespace
}  // namespace race
