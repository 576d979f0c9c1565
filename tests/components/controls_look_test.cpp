// What the controls look like, probed pixel by pixel where a mistake would show: the edit
// field's sunken edge, the Enter-button outline, the glyph's transparent colour, the focus
// rectangle's dots, the held-down shift and the label's background.
#include "control_test_window.h"

#include "components/look/classic_colors.h"
#include "tests/support/pixel_probe.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QTest>

namespace race {
namespace {

// Expected colours as whole qRgb values with alpha 255 included; probes compare them against
// grabbed pixels, and the olive check masks the alpha off first.
const QRgb kFace = qRgb(192, 192, 192);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kOlive = qRgb(128, 128, 0);
const QRgb kGreen = qRgb(0, 128, 0);
// Worked: 0xFFC0C0C0 ^ 0xFFFFFF keeps the alpha and gives 0xFF3F3F3F, a grey of 63.
const QRgb kFocusDot = kFace ^ 0xFFFFFF;  // the face inverted

// Each test gets a fresh window, shown active with the edit field focused, so no button holds the
// focus until a test moves it; SetUp throws if the window cannot be made active.
class ControlsLookTest : public ::testing::Test {
 protected:
  void SetUp() override { w.ShowWithFocusOn(w.edit); }
  ControlTestWindow w;
};

TEST_F(ControlsLookTest, EditFieldHasTheSunkenEdgeOnWindowColour) {
  // Negative coordinates count from the right or bottom edge, as the labels show: -1 is the last
  // column or row, -2 the one before.
  ExpectPixels(Grab(w.edit), {
                                 {0, 0, kGrey, "outer shadow, top-left"},
                                 {-2, 0, kGrey, "outer shadow, top"},
                                 {-1, 0, kWhite, "outer highlight owns the top-right corner"},
                                 {-1, -1, kWhite, "outer highlight, bottom-right"},
                                 {1, 1, kBlack, "inner dark shadow, top-left"},
                                 {-2, -2, kFace, "inner light, bottom-right"},
                                 {-4, 10, kWhite, "clWindow inside"},
                             });
}

TEST_F(ControlsLookTest, DefaultButtonAloneHasTheOutlineWhileTheEditHasTheFocus) {
  // OK is the default button, so it wears the outline even with the focus in the edit field;
  // Retry, probed next, must not.
  ExpectPixels(Grab(w.ok), {
                               {0, 0, kBlack, "outline"},
                               {-1, -1, kBlack, "outline"},
                               {1, 1, kWhite, "raised highlight inside the outline"},
                               {-2, -2, kBlack, "raised dark shadow inside the outline"},
                               {-3, -3, kGrey, "raised shadow"},
                               {4, 4, kFace, "no focus rectangle"},
                           });
  ExpectPixels(Grab(w.retry), {
                                  {0, 0, kWhite, "raised highlight, no outline"},
                                  {-1, -1, kBlack, "dark shadow"},
                                  {-2, -2, kGrey, "shadow"},
                                  {2, 2, kFace, "face"},
                              });
}

TEST_F(ControlsLookTest, FocusedButtonTakesTheOutlineAndTheDottedFocusRectangle) {
  w.retry->setFocus(Qt::TabFocusReason);
  // The focus change repaints through the event loop, so pending events are processed before
  // grabbing.
  QApplication::processEvents();
  // The dots alternate one on, one off, at x = 4 and 6 with the face at 5, four pixels in from the
  // edge.
  ExpectPixels(Grab(w.retry), {
                                  {0, 0, kBlack, "outline"},
                                  {4, 4, kFocusDot, "first dot, 4 pixels inside"},
                                  {5, 4, kFace, "gap"},
                                  {6, 4, kFocusDot, "second dot"},
                                  {-5, -5, kFocusDot, "bottom-right dot"},
                                  {3, 3, kFace, "nothing outside the focus rectangle"},
                              });
  ExpectPixels(Grab(w.ok), {{0, 0, kWhite, "the default button gave up the outline"}});
}

TEST_F(ControlsLookTest, GlyphSitsLeftOfTheCaptionWithItsOliveTransparent) {
  const QImage ok = Grab(w.ok);
  for (int y = 0; y < ok.height(); ++y) {
    for (int x = 0; x < ok.width(); ++x) {
      // ASSERT stops at the first olive pixel instead of reporting thousands; the mask drops the
      // alpha so only RGB is compared.
      ASSERT_NE(ok.pixel(x, y) & 0xFFFFFF, kOlive) << "olive at (" << x << ", " << y << ")";
    }
  }
  // The pair, 18 + 4 + the caption's width, is centred; the glyph is centred vertically.
  const int caption = w.ok->fontMetrics().horizontalAdvance("OK");
  // Worked: with the button's 75-pixel width and a caption 15 pixels wide, left is (75 - 37) / 2 =
  // 19; for its 25-pixel height, top is (25 - 18) / 2 = 3.
  const int left = (w.ok->width() - (18 + 4 + caption)) / 2;
  const int top = (w.ok->height() - 18) / 2;
  ExpectPixels(ok, {
                       {left + 6, top + 14, kGreen, "the tick's lowest green pixel"},
                       {left, top + 17, kFace, "the glyph's bottom-left corner"},
                   });
  int first_text_column = -1;
  // Scans columns rightward from the glyph's right edge, keeping rows four pixels clear of the
  // frame; the first column holding a pixel darker than grey 96 is taken as the caption's start,
  // and the outer condition ends the scan there.
  for (int x = left + 18; x < ok.width() - 4 && first_text_column < 0; ++x) {
    for (int y = 4; y < ok.height() - 4; ++y) {
      if (qGray(ok.pixel(x, y)) < 96) {
        first_text_column = x;
        break;
      }
    }
  }
  EXPECT_GE(first_text_column, left + 18 + 4);
  EXPECT_LE(first_text_column, left + 18 + 4 + 2) << "the caption starts 4 pixels after the glyph";
}

TEST_F(ControlsLookTest, HeldButtonShowsThePressedFaceAndShiftsItsContents) {
  w.retry->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  const QImage normal = Grab(w.retry);
  // The grab between press and release shows the held state; the release falls at x = -30, outside
  // the button, which a Qt button does not count as a click.
  QTest::mousePress(w.retry, Qt::LeftButton, {}, QPoint(10, 10));
  const QImage held = Grab(w.retry);
  QTest::mouseRelease(w.retry, Qt::LeftButton, {}, QPoint(-30, 10));
  ExpectPixels(held, {
                         {0, 0, kBlack, "outline"},
                         {1, 1, kGrey, "flat shadow frame"},
                         {-2, -2, kGrey, "flat shadow frame"},
                         {2, 2, kFace, "no highlight"},
                     });
  for (int y = 6; y < 18; ++y) {
    for (int x = 6; x < 68; ++x) {
      ASSERT_EQ(Hex(held.pixel(x + 1, y + 1)), Hex(normal.pixel(x, y))) << x << ", " << y;
    }
  }
}

TEST_F(ControlsLookTest, AcceleratorLetterIsUnderlinedWithoutAlt) {
  // The underline is a row of caption-coloured pixels below the letters' baseline.
  const QImage retry = Grab(w.retry);
  // A run counts consecutive pure black pixels along one row and restarts at any other colour; the
  // scan starts at row 12 and column 20 and stops short of the bottom and right edges.
  int longest_run = 0;
  for (int y = 12; y < retry.height() - 3; ++y) {
    int run = 0;
    for (int x = 20; x < retry.width() - 5; ++x) {
      run = retry.pixel(x, y) == kBlack ? run + 1 : 0;
      longest_run = std::max(longest_run, run);
    }
  }
  EXPECT_GE(longest_run, 4) << "an underline as wide as the R";
}

TEST_F(ControlsLookTest, LabelFillsItsBoxWithItsParentsColourAndWritesInWindowText) {
  // The window's palette reaches the label as its child, so a label filling with its parent's
  // Window colour shows (200, 100, 50) wherever it has no text.
  QPalette palette = w.palette();
  palette.setColor(QPalette::Window, QColor(200, 100, 50));
  w.setPalette(palette);
  const QImage label = Grab(w.label);
  ExpectPixels(label, {{-1, 0, qRgb(200, 100, 50), "background right of the text"},
                       {0, -1, qRgb(200, 100, 50), "background below the text"}});
  bool has_text = false;
  // Any pure black pixel counts as written text, black being the window text colour here.
  for (int y = 0; y < label.height(); ++y) {
    for (int x = 0; x < label.width(); ++x)
      has_text |= label.pixel(x, y) == kBlack;
  }
  EXPECT_TRUE(has_text);
}

}  // namespace
}  // namespace race
