/*
 * Checks ReadXpm against the program's embedded bitmaps and hand-made bytes. It checks image
 * sizes, pixel equality with the toolkit's own XPM reader, a null image for anything that is not
 * well-formed XPM, and that reading loads no image-format plugin library. Resource fetches bytes
 * by name, and ToolkitXpm serves as the oracle.
 */
#include "components/graphics/xpm_reader.h"

#include "components/stored/resource_lookup.h"
#include "tests/support/fresh_process.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>
#include <link.h>

#include <string>

namespace race {
namespace {

// A missing resource gives empty bytes here, so the test that uses them reports the failure.
QByteArray Resource(const char* name) {
  return EmbeddedResources().Find(QString::fromLatin1(name)).value_or(QByteArray());
}

struct BitmapCase {
  const char* resource;
  int width;
  int height;
};

TEST(XpmReaderTest, ReadsEveryBitmapOfTheProgram) {
  const BitmapCase cases[] = {
      {"MAINICON", 32, 32}, {"BBOK", 36, 18}, {"BBRETRY", 36, 18}, {"BBCLOSE", 36, 18}};
  for (const BitmapCase& c : cases) {
    const QImage image = ReadXpm(Resource(c.resource));
    EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.resource;
  }
}

// The toolkit's own XPM reader, the oracle.
QImage ToolkitXpm(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "XPM");
  // With auto-detection off, the bytes go to the XPM handler alone.
  reader.setAutoDetectImageFormat(false);
  // Both sides are compared as premultiplied ARGB32, so fully transparent pixels match whatever
  // colour channels they carry.
  return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(XpmReaderTest, PixelsEqualThoseOfTheToolkitsReader) {
  const struct {
    const char* what;
    QByteArray xpm;
  } cases[] = {
      {"MAINICON", Resource("MAINICON")},
      {"BBOK", Resource("BBOK")},
      {"BBRETRY", Resource("BBRETRY")},
      {"BBCLOSE", Resource("BBCLOSE")},
      {"two characters a pixel, short hex, a comment between the strings",
       "/* XPM */\nstatic const char* x[] = {\n\"3 2 3 2\",\n\"a. c #F00\",\n"
       "\"b  c None\",\n/* pixels */\n\"#x c #0000FF\",\n\"a.b #x\",\n\"#xa.b \"};\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage ours = ReadXpm(c.xpm);
    // An ASSERT leaves the whole test, so the cases after a failing one go unchecked.
    ASSERT_EQ(ours.format(), QImage::Format_ARGB32);
    const QImage theirs = ToolkitXpm(c.xpm);
    ASSERT_FALSE(theirs.isNull());
    EXPECT_EQ(ours.convertToFormat(QImage::Format_ARGB32_Premultiplied), theirs);
  }
}

QByteArray PngOfOnePixel() {
  QImage pixel(1, 1, QImage::Format_RGB32);
  pixel.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  pixel.save(&buffer, "PNG");
  return png;
}

// Only XPM is read, whatever another reader could make of the bytes.
TEST(XpmReaderTest, GivesANullImageForAnythingElse) {
  // The damaged cases start from these bytes: cut after the opening brace, cut before the last row
  // string, one pixel given a character no colour defines, one colour named instead of given in
  // hex.
  const QByteArray icon = Resource("MAINICON");
  const struct {
    const char* what;
    QByteArray data;
  } cases[] = {
      {"nothing", QByteArray()},
      {"a PNG", PngOfOnePixel()},
      {"the window description", Resource("TFORM1")},
      {"the XPM header alone", icon.left(icon.indexOf('{') + 1)},
      {"a row short of the height", icon.left(icon.lastIndexOf(",\n")) + "};\n"},
      {"a pixel of no colour", QByteArray(icon).replace("\"...........................kyyyk\"",
                                                        "\"...........................kyyyZ\"")},
      {"a colour by name", QByteArray(icon).replace("k c #000000", "k c black")},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(ReadXpm(c.data).isNull()) << c.what;
}

int CountImageFormatPlugin(dl_phdr_info* info, size_t, void* count) {
  // Counts every loaded object whose path holds an imageformats directory, skipping null names.
  if (info->dlpi_name && std::string(info->dlpi_name).find("/imageformats/") != std::string::npos)
    ++*static_cast<int*>(count);
  // Returning 0 keeps dl_iterate_phdr walking every loaded object.
  return 0;
}

int ImageFormatPlugins() {
  int plugins = 0;
  dl_iterate_phdr(CountImageFormatPlugin, &plugins);
  return plugins;
}

// Loading them would cost every start of the program several libraries. Once loaded they stay,
// so the count needs a process that has read no image before.
TEST(XpmReaderTest, LoadsNoImageFormatPlugin) {
  // The count is taken only when InAFreshProcess() is true; otherwise the test ends without an
  // assertion.
  if (!InAFreshProcess()) return;
  // This zero baseline shows that anything counted afterwards came from reading the four bitmaps.
  ASSERT_EQ(ImageFormatPlugins(), 0) << "loaded before the first bitmap was read";
  for (const char* name : {"MAINICON", "BBOK", "BBRETRY", "BBCLOSE"})
    ReadXpm(Resource(name));
  EXPECT_EQ(ImageFormatPlugins(), 0);
}

}  // namespace
}  // namespace race
