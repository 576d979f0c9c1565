// TJPEGImage: registered by name, sized from the header, decoded once at the first draw,
// and what a fatal decoder error leaves behind.
#include "components/graphics/jpeg_image.h"

#include "components/graphics/jpeg_decoder.h"
#include "tests/components/jpeg_samples.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QPainter>

#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <filesystem>
#include <iterator>
#include <memory>
extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace race {
namespace {

using testing::GraphicStream;
using testing::kEntropyStart;
using testing::Overwritten;
using testing::ProblemJpeg;

// Reads little-endian to match GraphicStream's length field; if LoadFromStream throws, the
// unique_ptr frees the image as the exception leaves.
std::unique_ptr<TJPEGImage> Loaded(const QByteArray& stream) {
  QBuffer buffer;
  buffer.setData(stream);
  buffer.open(QIODevice::ReadOnly);
  QDataStream in(&buffer);
  in.setByteOrder(QDataStream::LittleEndian);
  auto image = std::make_unique<TJPEGImage>();
  image->LoadFromStream(in);
  return image;
}

// The blank canvas's fill; a pixel still of this colour was not painted.
const QColor kUnpainted(1, 2, 3);

// A canvas one pixel wider and four higher than the picture, as the picture box is.
QImage BlankCanvas() {
  // 761 × 177 against the picture's 760 × 173, so column 760 and row 173 lie outside it and must
  // stay unpainted.
  QImage canvas(761, 177, QImage::Format_RGB32);
  canvas.fill(kUnpainted);
  return canvas;
}

void DrawOnto(TJPEGImage& image, QImage& canvas) {
  QPainter painter(&canvas);
  // The target rectangle is exactly the picture's own size at the origin, so no scaling is
  // involved.
  image.Draw(painter, QRect(0, 0, image.Width(), image.Height()));
}

::testing::AssertionResult ShowsBitmap(const QImage& canvas, const QImage& bitmap) {
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      if (canvas.pixel(x, y) != bitmap.pixel(x, y)) {
        return ::testing::AssertionFailure()
               << "at (" << x << ", " << y << ") canvas "
               << canvas.pixelColor(x, y).name().toStdString() << ", bitmap "
               << bitmap.pixelColor(x, y).name().toStdString();
      }
    }
  }
  // Samples one pixel just right of the picture and one just below it, not the whole margin.
  if (canvas.pixelColor(760, 0) != kUnpainted || canvas.pixelColor(0, 173) != kUnpainted) {
    return ::testing::AssertionFailure() << "drawn outside the picture's own size";
  }
  return ::testing::AssertionSuccess();
}

TEST(JPEGImageClass, IsRegisteredUnderItsExactNameWithBothExtensions) {
  RegisterJPEGImageClass();
  const TGraphicClass* jpeg = FindPictureClass("TJPEGImage");
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->extensions, QStringList({"jpeg", "jpg"}));
  EXPECT_EQ(jpeg->description, "JPEG Image File");
  // create() returns an owning pointer; the temporary lives until the end of the full expression,
  // after the cast has been checked.
  EXPECT_NE(dynamic_cast<TJPEGImage*>(jpeg->create().get()), nullptr);
  // The lookup is case-sensitive: a differently cased name finds nothing.
  EXPECT_EQ(FindPictureClass("TJpegImage"), nullptr);
  UnregisterJPEGImageClass();
  EXPECT_EQ(FindPictureClass("TJPEGImage"), nullptr);
}

TEST(TJPEGImage, LoadingReadsTheHeaderAndAskingTheSizeNeverDecodes) {
  const auto image = Loaded(GraphicStream(ProblemJpeg()));
  EXPECT_EQ(image->Width(), 760);
  EXPECT_EQ(image->Height(), 173);
  EXPECT_FALSE(image->Grayscale());
  EXPECT_FALSE(image->Empty());
  // Width, height and colour come from the header read while loading, and asking for them decodes
  // nothing.
  EXPECT_EQ(image->DecodeCount(), 0);
}

TEST(TJPEGImage, FirstDrawDecodesAndLaterDrawsCopyTheKeptBitmap) {
  const auto image = Loaded(GraphicStream(ProblemJpeg()));
  const QImage expected = DecodeJpeg(ProblemJpeg()).bitmap;
  // Each draw uses a fresh canvas and the count must be 1 after every one, so only the first draw
  // decodes and the later ones copy the kept bitmap.
  for (int draw = 1; draw <= 3; ++draw) {
    SCOPED_TRACE(::testing::Message() << "draw " << draw);
    QImage canvas = BlankCanvas();
    DrawOnto(*image, canvas);
    EXPECT_EQ(image->DecodeCount(), 1);
    EXPECT_TRUE(ShowsBitmap(canvas, expected));
  }
  EXPECT_EQ(image->Width(), 760);
  EXPECT_EQ(image->DecodeCount(), 1);
}

int ThreadsOfThisProcess() {
  // Each entry in /proc/self/task is one thread of this process, so this count works on Linux
  // only.
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                        std::filesystem::directory_iterator()));
}

// The program has one thread; a paint that handed pixel conversion to a pool would start more.
TEST(TJPEGImage, DrawingStartsNoThread) {
  const auto image = Loaded(GraphicStream(ProblemJpeg()));
  const int threads = ThreadsOfThisProcess();
  for (int draw = 1; draw <= 2; ++draw) {
    QImage canvas = BlankCanvas();
    DrawOnto(*image, canvas);
  }
  // Any pool started during the draws would still be alive here and raise the count.
  EXPECT_EQ(ThreadsOfThisProcess(), threads);
}

TEST(TJPEGImage, FatalErrorIsThrownAtTheFirstDrawOnlyAndTheDecodedPartStays) {
  const QByteArray problem = ProblemJpeg();
  struct Row {
    const char* name;
    QByteArray jpeg;
    int code;
  };
  // Both rows are fatal for the decoder, unlike a plain cut, which only warns.
  const Row rows[] = {
      {"start of image in the scan",
       Overwritten(problem, kEntropyStart + 9000, QByteArray("\xFF\xD8", 2)), JERR_SOI_DUPLICATE},
      {"second frame instead of the end",
       Overwritten(problem, problem.size() - 2, QByteArray("\xFF\xC0", 2)), JERR_SOF_DUPLICATE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto image = Loaded(GraphicStream(row.jpeg));
    QImage canvas = BlankCanvas();
    try {
      DrawOnto(*image, canvas);
      ADD_FAILURE() << "the first draw gave no error";
    } catch (const EJPEG& error) {
      EXPECT_EQ(error.Code(), row.code);
      EXPECT_EQ(error.Message(), "JPEG error #" + std::to_string(row.code));
    }
    // The failed decode still counts as the one decode.
    EXPECT_EQ(image->DecodeCount(), 1);

    // The second draw must neither throw nor decode again, and it shows what DecodeJpeg returns
    // for the same data: the rows decoded before the error.
    EXPECT_NO_THROW(DrawOnto(*image, canvas));
    EXPECT_EQ(image->DecodeCount(), 1);
    EXPECT_TRUE(ShowsBitmap(canvas, DecodeJpeg(row.jpeg).bitmap));
  }
}

TEST(TJPEGImage, DataCutShortDrawsWithoutError) {
  // A cut in the scan gives warnings only, so the first draw must not throw.
  const auto image = Loaded(GraphicStream(ProblemJpeg().left(kEntropyStart + 15000)));
  QImage canvas = BlankCanvas();
  EXPECT_NO_THROW(DrawOnto(*image, canvas));
  EXPECT_EQ(image->DecodeCount(), 1);
}

TEST(TJPEGImage, HeaderErrorIsThrownAtLoading) {
  try {
    // GIF bytes have no SOI, so loading throws at the header pass and ADD_FAILURE is never
    // reached.
    Loaded(GraphicStream("GIF89a\x01\x00\x01\x00"));
    ADD_FAILURE() << "no error";
  } catch (const EJPEG& error) {
    EXPECT_EQ(error.Code(), JERR_NO_SOI);
  }
}

TEST(TJPEGImage, StreamShorterThanItsLengthIsAReadError) {
  const QByteArray stream = GraphicStream(ProblemJpeg());
  // 0 bytes lacks the length field, 3 bytes cuts it short, and size - 1 is one byte short of the
  // declared JPEG length.
  for (const qsizetype size : {qsizetype{0}, qsizetype{3}, stream.size() - 1}) {
    SCOPED_TRACE(::testing::Message() << size << " of " << stream.size() << " bytes");
    EXPECT_THROW(Loaded(stream.left(size)), Exception);
  }
}

TEST(TJPEGImage, ZeroLengthIsEmptyAndDrawsNothing) {
  // A length field of 0 with no data after it.
  const auto image = Loaded(GraphicStream(QByteArray()));
  EXPECT_TRUE(image->Empty());
  EXPECT_EQ(image->Width(), 0);
  QImage canvas = BlankCanvas();
  EXPECT_NO_THROW(DrawOnto(*image, canvas));
  // An empty image decodes nothing and leaves the canvas untouched.
  EXPECT_EQ(image->DecodeCount(), 0);
  EXPECT_EQ(canvas.pixelColor(0, 0), kUnpainted);
}

}  // namespace
}  // namespace race
