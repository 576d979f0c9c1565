#include "components/graphics/xpm_reader.h"

#include "components/stored/resource_lookup.h"

#include <QBuffer>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>
#include <link.h>

#include <string>

namespace race {
namespace {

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
  const QByteArray icon = Resource("MAINICON");
  const struct {
    const char* what;
    QByteArray data;
  } cases[] = {
      {"nothing", QByteArray()},
      {"a PNG", PngOfOnePixel()},
      {"the window description", Resource("TFORM1")},
      {"the XPM header alone", icon.left(icon.indexOf('{') + 1)},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(ReadXpm(c.data).isNull()) << c.what;
}

int CountImageFormatPlugin(dl_phdr_info* info, size_t, void* count) {
  if (info->dlpi_name && std::string(info->dlpi_name).find("/imageformats/") != std::string::npos)
    ++*static_cast<int*>(count);
  return 0;
}

// Loading them would cost every start of the program several libraries.
TEST(XpmReaderTest, LoadsNoImageFormatPlugin) {
  for (const char* name : {"MAINICON", "BBOK", "BBRETRY", "BBCLOSE"})
    ReadXpm(Resource(name));
  int plugins = 0;
  dl_iterate_phdr(CountImageFormatPlugin, &plugins);
  EXPECT_EQ(plugins, 0);
}

}  // namespace
}  // namespace race
