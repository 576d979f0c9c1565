// libjpeg behind our wrapper: the header pass, the full decode against libjpeg's own
// command-line decoder, and what damaged data gives.
#include "components/graphics/jpeg_decoder.h"

#include "components/graphics/jpeg_image.h"
#include "tests/components/jpeg_samples.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QProcess>
#include <QTemporaryFile>

#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <iomanip>
#include <sstream>
#include <string>
extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace race {
namespace {

using testing::GrayscaleJpeg;
using testing::kEntropyStart;
using testing::Overwritten;
using testing::ProblemJpeg;

// The size is given explicitly, so the length is never found by scanning for a terminating NUL.
QByteArray Bytes(const char* text, qsizetype size) {
  return QByteArray(text, size);
}

// The oracle: `djpeg -dct float`, whose other settings (fancy upsampling, block smoothing,
// scale 1/1) are the defaults we use too.
QImage DecodedByDjpeg(const QByteArray& jpeg) {
  // djpeg is handed a file name, so the data goes to a temporary file that is removed when `file`
  // goes out of scope, after djpeg has finished; any write failure returns a null image, which the
  // caller's ASSERT reports.
  QTemporaryFile file;
  if (!file.open() || file.write(jpeg) != jpeg.size() || !file.flush()) return {};
  QProcess djpeg;
  djpeg.start(RACE_DJPEG, {"-dct", "float", "-pnm", file.fileName()});
  // -1 waits with no timeout.
  djpeg.waitForFinished(-1);
  // Converting to RGB888 lets the comparison work on RGB through pixel() whatever PNM variant
  // djpeg wrote.
  return QImage::fromData(djpeg.readAllStandardOutput(), "PPM")
      .convertToFormat(QImage::Format_RGB888);
}

// "0xA0A0A0 (160, 160, 160)"
std::string Described(QRgb pixel) {
  std::ostringstream text;
  // Alpha is masked off and the value is padded to six hex digits; std::dec switches back before
  // the components, so 0xFFA0A0A0 prints as "0xA0A0A0 (160, 160, 160)".
  text << "0x" << std::hex << std::uppercase << std::setw(6) << std::setfill('0')
       << (pixel & 0xFFFFFF) << std::dec << " (" << qRed(pixel) << ", " << qGreen(pixel) << ", "
       << qBlue(pixel) << ")";
  return text.str();
}

::testing::AssertionResult SamePixels(const QImage& ours, const QImage& theirs) {
  // A size mismatch is reported before any pixel is read, so the loop never indexes outside the
  // smaller image.
  if (ours.size() != theirs.size()) {
    return ::testing::AssertionFailure() << "sizes differ: " << ours.width() << "x" << ours.height()
                                         << " against " << theirs.width() << "x" << theirs.height();
  }
  for (int y = 0; y < ours.height(); ++y) {
    for (int x = 0; x < ours.width(); ++x) {
      const QRgb a = ours.pixel(x, y);
      const QRgb b = theirs.pixel(x, y);
      // Stops at the first mismatch, so the message names one pixel instead of thousands.
      if (a != b) {
        return ::testing::AssertionFailure()
               << "first difference at (" << x << ", " << y << "): ours " << Described(a)
               << ", djpeg " << Described(b);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// RGB32 promises an opaque byte in every pixel, which the paint engine copies as it is, and
// which pixel() does not show.
::testing::AssertionResult OpaqueInMemory(const QImage& bitmap) {
  for (int y = 0; y < bitmap.height(); ++y) {
    // Reads raw scanline memory because pixel() on RGB32 reports alpha 0xFF whatever byte is
    // stored.
    const auto* row = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
    for (int x = 0; x < bitmap.width(); ++x) {
      if (qAlpha(row[x]) != 0xFF)
        return ::testing::AssertionFailure()
               << "alpha " << qAlpha(row[x]) << " at (" << x << ", " << y << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(ReadJpegHeader, GivesSizeAndColourOfTheHeader) {
  struct Row {
    const char* name;
    QByteArray jpeg;
    JpegHeader expected;
  };
  // The cut copy ends exactly where the entropy data starts, so the header pass must need nothing
  // past the SOS segment.
  const Row rows[] = {
      {"problem picture", ProblemJpeg(), {760, 173, false}},
      {"grayscale", GrayscaleJpeg(37, 5), {37, 5, true}},
      {"cut after the scan header", ProblemJpeg().left(kEntropyStart), {760, 173, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const JpegHeader header = ReadJpegHeader(row.jpeg);
    EXPECT_EQ(header.width, row.expected.width);
    EXPECT_EQ(header.height, row.expected.height);
    EXPECT_EQ(header.grayscale, row.expected.grayscale);
  }
}

TEST(ReadJpegHeader, ThrowsEJPEGWithLibjpegsCode) {
  const QByteArray problem = ProblemJpeg();
  struct Row {
    const char* name;
    QByteArray data;
    int code;
  };
  const Row rows[] = {
      {"no data", QByteArray(), JERR_INPUT_EMPTY},
      {"not a JPEG", "GIF89a\x01\x00\x01\x00", JERR_NO_SOI},
      {"lossless frame", Overwritten(problem, 182, Bytes("\xFF\xC3", 2)), JERR_SOF_UNSUPPORTED},
      {"cut inside the tables", problem.left(300), JERR_SOF_NO_SOS},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      ReadJpegHeader(row.data);
      // Reached only if nothing was thrown; an exception other than EJPEG escapes and fails the
      // test.
      ADD_FAILURE() << "no error";
    } catch (const EJPEG& error) {
      EXPECT_EQ(error.Code(), row.code);
      // The message carries only libjpeg's number, not its text.
      EXPECT_EQ(error.Message(), "JPEG error #" + std::to_string(row.code));
    }
  }
}

TEST(DecodeJpeg, PixelsEqualThoseOfDjpegWithTheFloatTransform) {
  struct Row {
    const char* name;
    QByteArray jpeg;
  };
  const Row rows[] = {
      {"problem picture", ProblemJpeg()},
      {"problem picture cut in its scan", ProblemJpeg().left(kEntropyStart + 15000)},
      {"grayscale", GrayscaleJpeg(37, 5)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const JpegDecoding ours = DecodeJpeg(row.jpeg);
    EXPECT_EQ(ours.error_code, 0);
    EXPECT_EQ(ours.bitmap.format(), QImage::Format_RGB32);
    // SamePixels cannot see the stored alpha byte, so opacity is checked separately in memory.
    EXPECT_TRUE(OpaqueInMemory(ours.bitmap));
    const QImage theirs = DecodedByDjpeg(row.jpeg);
    ASSERT_FALSE(theirs.isNull()) << "djpeg gave no picture (" RACE_DJPEG ")";
    EXPECT_TRUE(SamePixels(ours.bitmap, theirs));
  }
}

TEST(DecodeJpeg, DamagedDataGivesWarningsOrTheFatalErrorsCode) {
  const QByteArray problem = ProblemJpeg();
  // The file ends with EOI, so its last two bytes start at size - 2.
  const qsizetype eoi = problem.size() - 2;
  struct Row {
    const char* name;
    QByteArray jpeg;
    int code;  // 0: decodes with warnings only
  };
  // A marker written into the scan or over the final EOI either ends decoding fatally with the
  // listed code or, for the plain cut, only warns.
  const Row rows[] = {
      {"cut in the scan", problem.left(kEntropyStart + 15000), 0},
      {"start of image in the scan",
       Overwritten(problem, kEntropyStart + 9000, Bytes("\xFF\xD8", 2)), JERR_SOI_DUPLICATE},
      {"start of scan in the scan",
       Overwritten(problem, kEntropyStart + 9000, Bytes("\xFF\xDA", 2)), JERR_BAD_LENGTH},
      {"second frame instead of the end", Overwritten(problem, eoi, Bytes("\xFF\xC0", 2)),
       JERR_SOF_DUPLICATE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const JpegDecoding decoding = DecodeJpeg(row.jpeg);
    EXPECT_EQ(decoding.error_code, row.code);
    // Every row, fatal ones included, must have raised at least one warning first.
    EXPECT_GT(decoding.warnings, 0);
    // Even a fatal error leaves a full-size bitmap holding the rows decoded before it.
    EXPECT_EQ(decoding.bitmap.size(), QSize(760, 173)) << "the rows decoded stay";
  }
}

}  // namespace
}  // namespace race
