// TImage as the window shows it: the stored picture read from "Picture.Data", drawn at its
// natural size in the top-left corner with the window's colour around it, decoded once.
#include "components/controls/image.h"

#include "components/graphics/jpeg_decoder.h"
#include "components/graphics/jpeg_image.h"
#include "components/look/classic_colors.h"
#include "tests/components/jpeg_samples.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

namespace race {
namespace {

using testing::GraphicStream;
using testing::PictureData;
using testing::ProblemJpeg;

// The main window's corner: Image1 at 8, 24, 761 × 177, on a window of colour cl3DLight.
class ImageInWindow : public ::testing::Test {
 protected:
  // Registering the JPEG class lets a stored "TJPEGImage" name become a graphic; TearDown
  // unregisters it so no test leaves it registered for the next.
  void SetUp() override {
    RegisterJPEGImageClass();
    window_.resize(800, 260);
    QPalette palette = window_.palette();
    palette.setColor(QPalette::Window, WindowColour());
    window_.setPalette(palette);
    // Without the automatic fill the window would not paint its palette colour, and the uncovered
    // part of the box could not be compared with WindowColour.
    window_.setAutoFillBackground(true);
    image_->setGeometry(8, 24, 761, 177);
  }
  void TearDown() override { UnregisterJPEGImageClass(); }

  static QColor WindowColour() { return ColorOf(TColor::cl3DLight, ClassicPalette()); }

  void StorePicture(const QByteArray& class_name, const QByteArray& jpeg) {
    image_->SetStoredProperty("Picture.Data", PictureData(class_name, GraphicStream(jpeg)));
  }

  // Grabs only the image's rectangle from the window, so the result is 761 × 177 and includes
  // whatever the window painted behind the image.
  QImage Box() { return window_.grab(image_->geometry()).toImage(); }

  // The reference dynamic_cast throws std::bad_cast for any other graphic class, and Graphic() is
  // dereferenced unchecked, so call this only once a TJPEGImage has been stored.
  int DecodeCount() const {
    return dynamic_cast<const TJPEGImage&>(*image_->Picture().Graphic()).DecodeCount();
  }

  QWidget window_;
  // Parented to window_, so Qt deletes it with the window and no explicit delete is needed.
  TImage* image_ = new TImage(&window_);
};

TEST_F(ImageInWindow, PictureDataIsTheClassNameThenTheGraphicsStream) {
  const QByteArray jpeg = ProblemJpeg();
  // 0x0A is the length of the ten-letter "TJPEGImage", then the four length bytes follow
  // little-endian and then the JPEG: the same bytes PictureData(…, GraphicStream(jpeg)) builds.
  QByteArray data = "\x0ATJPEGImage";
  const auto length = static_cast<quint32>(jpeg.size());
  // Lowest byte first, e.g. a length of 0x00012345 is appended as 45 23 01 00.
  for (int shift = 0; shift < 32; shift += 8)
    data.append(static_cast<char>(length >> shift));
  data.append(jpeg);
  image_->SetStoredProperty("Picture.Data", data);
  ASSERT_NE(image_->Picture().Graphic(), nullptr);
  EXPECT_EQ(image_->Picture().Width(), 760);
  EXPECT_EQ(image_->Picture().Height(), 173);
  EXPECT_EQ(DecodeCount(), 0) << "loading decodes nothing";
}

TEST_F(ImageInWindow, DrawsThePictureAtItsOwnSizeWithTheWindowColourAroundIt) {
  StorePicture("TJPEGImage", ProblemJpeg());
  const QImage box = Box();
  const QImage picture = DecodeJpeg(ProblemJpeg()).bitmap;
  ASSERT_EQ(box.size(), QSize(761, 177));
  for (int y = 0; y < box.height(); ++y) {
    for (int x = 0; x < box.width(); ++x) {
      // The picture is 760 × 173, one column narrower and four rows shorter than the box, so
      // column 760 and rows 173 to 176 must show the window colour.
      const bool covered = x < 760 && y < 173;
      const QColor expected = covered ? picture.pixelColor(x, y) : WindowColour();
      ASSERT_EQ(box.pixelColor(x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(ImageInWindow, RepaintsAndResizingReuseTheFirstDecoding) {
  StorePicture("TJPEGImage", ProblemJpeg());
  const QImage first = Box();
  EXPECT_EQ(DecodeCount(), 1);
  // Resizing makes the window repaint while the image keeps its fixed geometry, so the grab must
  // match pixel for pixel with no second decode.
  window_.resize(1200, 700);
  const QImage again = Box();
  EXPECT_EQ(again, first);
  EXPECT_EQ(DecodeCount(), 1);
}

TEST_F(ImageInWindow, UnknownClassNameLeavesTheBoxEmptySilently) {
  for (const QByteArray& name :
       {QByteArray("TPngImage"), QByteArray("TJPEGImag"), QByteArray("tjpegimage"), QByteArray()}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_NO_THROW(StorePicture(name, ProblemJpeg()));
    EXPECT_EQ(image_->Picture().Graphic(), nullptr);
    const QImage box = Box();
    EXPECT_EQ(box.pixelColor(0, 0), WindowColour());
    EXPECT_EQ(box.pixelColor(400, 100), WindowColour());
  }
}

TEST_F(ImageInWindow, TakesNoFocusAndAClickChangesNothing) {
  StorePicture("TJPEGImage", ProblemJpeg());
  auto* edit = new QLineEdit(&window_);
  edit->setGeometry(120, 212, 121, 21);
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  edit->setFocus();
  // Click and double-click inside the picture after focus went to the edit; focus must stay there
  // and nothing is decoded again.
  QTest::mouseClick(image_, Qt::LeftButton, {}, QPoint(100, 50));
  QTest::mouseDClick(image_, Qt::LeftButton, {}, QPoint(100, 50));
  EXPECT_EQ(image_->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(edit->hasFocus());
  // The single decode comes from the paint after show; the clicks add none.
  EXPECT_EQ(DecodeCount(), 1);
}

TEST_F(ImageInWindow, PlacingOptionsAreAcceptedOnlyWhenOff) {
  for (const char* option :
       {"Stretch", "Center", "Proportional", "Transparent", "AutoSize", "IncrementalDisplay"}) {
    SCOPED_TRACE(option);
    EXPECT_NO_THROW(image_->SetStoredProperty(option, false));
    // Setting any placing option to true raises Exception; only false is taken.
    EXPECT_THROW(image_->SetStoredProperty(option, true), Exception);
  }
  EXPECT_THROW(image_->SetStoredProperty("Caption", QString("x")), Exception);
  // A string where the picture bytes belong is rejected as well.
  EXPECT_THROW(image_->SetStoredProperty("Picture.Data", QString("x")), Exception);
}

}  // namespace
}  // namespace race
