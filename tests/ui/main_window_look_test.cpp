// The real main window as drawn, probed where a misplaced, mis-scaled or mis-coloured component
// would show. The scheme's light 3-D colour is made to differ from the button face, so that the
// window's background cannot pass for a face, nor a face for the background.
#include "components/controls/bit_btn.h"
#include "tests/support/pixel_probe.h"
#include "tests/support/shell_test_app.h"
#include "tests/ui/main_window_session.h"
#include "ui/unit1.h"

#include <QImage>
#include <QPalette>

namespace race {
namespace {

const QRgb kLight3D = qRgb(0xE0, 0xDF, 0xE3);  // cl3DLight of the scheme used here
const QRgb kFace = qRgb(192, 192, 192);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kNavy = qRgb(0, 0, 128);
const QRgb kGreen = qRgb(0, 128, 0);

struct Shot {
  QImage image;
  int ok_caption_width = 0;
};

// The window as it first shows, under the scheme above.
Shot ShootTheWindow() {
  Shot shot;
  RunMainWindow([&] {
    const QPalette before = QApplication::palette();
    QPalette scheme = before;
    scheme.setColor(QPalette::Midlight, QColor(kLight3D));
    QApplication::setPalette(scheme);
    QCoreApplication::processEvents();
    shot.image = Grab(Form1);  // the client area: probes are in its pixels
    shot.ok_caption_width = Form1->BitBtn1->fontMetrics().horizontalAdvance(QStringLiteral("OK"));
    QApplication::setPalette(before);
  });
  return shot;
}

class MainWindowLook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { shot_ = new Shot(ShootTheWindow()); }
  static void TearDownTestSuite() {
    delete shot_;
    shot_ = nullptr;
  }
  // The client area, inside the frame, holds all components (769 x 473) without scroll bars.
  void SetUp() override {
    ASSERT_GE(shot_->image.width(), 769);
    ASSERT_GE(shot_->image.height(), 473);
  }
  static const QImage& Image() { return shot_->image; }

  static Shot* shot_;
};

Shot* MainWindowLook::shot_ = nullptr;

TEST_F(MainWindowLook, BackgroundBetweenTheComponentsIsTheLight3DColour) {
  ExpectPixels(Image(), {
                            {360, 222, kLight3D, "between the edit field and OK"},
                            {600, 400, kLight3D, "right of the grid, below Close"},
                            {300, 250, kLight3D, "between the grid's label and its top"},
                        });
}

TEST_F(MainWindowLook, EditFieldHasItsSunkenEdgeAt120By212) {
  ExpectPixels(Image(), {
                            {119, 212, kLight3D, "left of the field"},
                            {120, 212, kGrey, "outer shadow, top-left"},
                            {121, 213, kBlack, "inner dark shadow, top-left"},
                            {240, 232, kWhite, "outer highlight, bottom-right at 121 x 21"},
                            {241, 232, kLight3D, "right of the field"},
                            {230, 222, kWhite, "clWindow inside"},
                        });
}

TEST_F(MainWindowLook, OkAloneCarriesTheDefaultButtonOutline) {
  ExpectPixels(Image(), {
                            {432, 216, kBlack, "OK's outline, top-left"},
                            {506, 240, kBlack, "OK's outline, bottom-right at 75 x 25"},
                            {433, 217, kWhite, "raised highlight inside the outline"},
                            {436, 220, kFace, "no focus rectangle while the edit has the focus"},
                            {432, 248, kWhite, "Retry: raised highlight, no outline"},
                            {432, 280, kWhite, "Close: raised highlight, no outline"},
                        });
}

TEST_F(MainWindowLook, TheGlyphsTransparentCornerShowsTheButtonFace) {
  // The glyph, 4 pixels and the caption, centred; the glyph 18 x 18, centred vertically.
  const int left = 432 + (75 - (18 + 4 + shot_->ok_caption_width)) / 2;
  const int top = 216 + (25 - 18) / 2;
  ExpectPixels(Image(), {
                            {left, top + 17, kFace, "the glyph's bottom-left (olive) corner"},
                            {left + 6, top + 14, kGreen, "the tick's lowest green pixel"},
                        });
}

TEST_F(MainWindowLook, ThePictureLeavesItsBoxsLastColumnAndFourRowsToTheBackground) {
  // The box is 761 x 177 at (8, 24); the picture 760 x 173 at its corner.
  ExpectPixels(Image(), {
                            {768, 24, kLight3D, "the box's last column, top"},
                            {768, 120, kLight3D, "the box's last column"},
                            {400, 197, kLight3D, "the first uncovered row"},
                            {400, 200, kLight3D, "the box's last row"},
                            {8, 200, kLight3D, "the box's bottom-left corner"},
                        });
  const struct {
    int x, y;
    const char* what;
  } picture[] = {
      {8, 24, "its top-left"}, {767, 120, "its last column"}, {400, 196, "its last row"}};
  for (const auto& p : picture) {
    EXPECT_NE(Hex(Image().pixel(p.x, p.y)), Hex(kLight3D))
        << "the picture covers " << p.what << " at (" << p.x << ", " << p.y << ")";
  }
}

TEST_F(MainWindowLook, GridShowsItsRaisedHeaderAndHighlightedFirstCell) {
  // The grid's box is at (8, 264); its cells start inside the 2-pixel edge, at (10, 266).
  ExpectPixels(Image(),
               {
                   {8, 264, kGrey, "the sunken edge, outer shadow"},
                   {9, 265, kBlack, "the sunken edge, inner dark shadow"},
                   {10, 266, kWhite, "header cell (0, 0): raised highlight"},
                   {78, 289, kGrey, "header cell (0, 0): shadow at 69 x 24"},
                   {60, 270, kFace, "header cell (0, 0): button face"},
                   {79, 270, kBlack, "the header's line after column 0"},
                   {40, 290, kBlack, "the line below the header"},
                   {70, 300, kNavy, "cell (0, 1): highlighted while the edit has the focus"},
                   {150, 300, kWhite, "cell (1, 1): window colour"},
                   {315, 300, kWhite, "the strip right of the cells"},
                   {100, 468, kWhite, "the strip below the cells"},
               });
}

}  // namespace
}  // namespace race
