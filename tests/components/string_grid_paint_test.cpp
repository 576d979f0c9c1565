// What the grid looks like: pixel probes of every draw state in the classic scheme, and how
// often it paints when a command writes the table.
#include "tests/components/result_grid_fixture.h"

#include "components/look/classic_colors.h"
#include "core/errors.h"
#include "tests/support/pixel_probe.h"
#include "tests/support/show_active.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace race {
namespace {

// The exact colours the probes expect in the classic scheme.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGray = qRgb(128, 128, 128);
const QRgb kSilver = qRgb(192, 192, 192);  // also the classic button face
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kNavy = qRgb(0, 0, 128);  // the classic highlight

// Probes are in grid pixels; the cells start at (2, 2), inside the sunken edge.
class GridLook : public ResultGridFixture {
 protected:
  // A picture of the grid alone, in its own pixels.
  QImage Shot() const { return Grab(grid_); }
};

// Column lines fall at 2 + 69, 2 + 69 + 1 + 109 = 2 + 179 and 2 + 179 + 1 + 114 = 2 + 294. The
// header's line is at y = 2 + 24, and each row below ends 25 pixels further on, up to 2 + 199.
// Header lines are black and result lines silver. The strips past 2 + 294 and 2 + 199 are white.
TEST_F(GridLook, EdgeHeaderLinesAndStrips) {
  // The probes assume the fixture's 320 by 209 box.
  ASSERT_EQ(grid_->size(), QSize(320, 209));
  ExpectPixels(Shot(), {
                           {0, 0, kGray, "outer edge, top left: shadow"},
                           {1, 1, kBlack, "inner edge, top left: dark shadow"},
                           {319, 208, kWhite, "outer edge, bottom right: highlight"},
                           {318, 207, kSilver, "inner edge, bottom right: light"},
                           {2, 2, kWhite, "header cell, raised edge top left"},
                           {2 + 40, 2, kWhite, "header cell, raised edge top"},
                           {2, 2 + 20, kWhite, "header cell, raised edge left"},
                           {2 + 68, 2 + 23, kGray, "header cell, raised edge bottom right"},
                           {2 + 40, 2 + 23, kGray, "header cell, raised edge bottom"},
                           {2 + 60, 2 + 20, kSilver, "header cell, face"},
                           {2 + 290, 2 + 20, kSilver, "last header cell, face"},
                           {2 + 69, 2 + 10, kBlack, "line right of header cell 0"},
                           {2 + 294, 2 + 10, kBlack, "line right of header cell 2"},
                           {2 + 30, 2 + 24, kBlack, "line below the header"},
                           {2 + 179, 2 + 24, kBlack, "crossing below the header"},
                           {2 + 294, 2 + 24, kBlack, "line below the header, right end"},
                           {2 + 69, 2 + 37, kSilver, "line between result columns 0 and 1"},
                           {2 + 294, 2 + 100, kSilver, "line right of the last column"},
                           {2 + 30, 2 + 49, kSilver, "line between rows 1 and 2"},
                           {2 + 179, 2 + 49, kSilver, "crossing in the result area"},
                           {2 + 100, 2 + 199, kSilver, "last row's line"},
                           {2 + 120, 2 + 80, kWhite, "result cell"},
                           {2 + 295, 2 + 12, kWhite, "first column of the right strip"},
                           {2 + 315, 2 + 100, kWhite, "right strip"},
                           {2 + 100, 2 + 200, kWhite, "first row of the bottom strip"},
                           {2 + 315, 2 + 204, kWhite, "bottom strip corner"},
                       });
}

// The fixture gives the edit field the focus, so the grid's current cell (0, 1) is drawn like a
// plain highlighted cell.
TEST_F(GridLook, CurrentCellIsHighlightedWhileAnotherControlIsActive) {
  ExpectPixels(Shot(), {
                           {2 + 50, 2 + 25 + 20, kNavy, "current cell (0, 1)"},
                           {2, 2 + 25, kNavy, "its top-left corner: no focus dots"},
                           {2 + 100, 2 + 25 + 20, kWhite, "cell (1, 1)"},
                       });
}

TEST_F(GridLook, FocusedCurrentCellShowsWindowColourAndDots) {
  grid_->setFocus();
  QTest::keyClick(grid_, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(grid_, Qt::Key_Right, Qt::ShiftModifier);  // current (1, 2), anchor (0, 1)
  // Column 1 starts after column 0's 69 pixels and its line. Row 2 starts after two 25-pixel rows.
  const int left = 2 + 70, top = 2 + 50;                     // cell (1, 2)
  ExpectPixels(Shot(), {
                           {left + 50, top + 20, kWhite, "focused current cell"},
                           {left, top, kBlack, "dot at its top-left corner"},
                           {left + 1, top, kWhite, "gap after the first dot"},
                           {left + 2, top, kBlack, "second dot"},
                           {left, top + 2, kBlack, "dot down the left side"},
                           {left, top + 1, kWhite, "gap down the left side"},
                           {2 + 50, 2 + 25 + 20, kNavy, "other selected cell (0, 1)"},
                           {left + 50, 2 + 25 + 20, kNavy, "other selected cell (1, 1)"},
                           {2 + 50, top + 20, kNavy, "other selected cell (0, 2)"},
                           {2 + 240, top + 20, kWhite, "outside the selection (2, 2)"},
                       });

  // Back in the edit field, the current cell turns to the highlight colour like the rest of the
  // selection, and its dots go.
  edit_->setFocus();
  ExpectPixels(Shot(),
               {
                   {left + 50, top + 20, kNavy, "current cell once the edit field is active"},
                   {left, top, kNavy, "no dot once the edit field is active"},
               });
}

// Switching to another window leaves the grid its window's active control.
TEST_F(GridLook, FocusedLookSurvivesAnotherWindow) {
  grid_->setFocus();
  QWidget other;
  ASSERT_TRUE(ShowActive(other));
  // The grid has lost Qt's focus to the other window, but the probes still expect the focused
  // look.
  ASSERT_FALSE(grid_->hasFocus());
  ExpectPixels(Shot(), {{2 + 50, 2 + 25 + 20, kWhite, "current cell"}, {2, 2 + 25, kBlack, "dot"}});
}

TEST_F(GridLook, SilverGridDrawsGrayLines) {
  // With a silver grid colour, the result lines turn gray, cells and strips take the silver, and
  // the header line stays black.
  grid_->SetStoredProperty("Color", Identifier{"clSilver"});
  ExpectPixels(Shot(), {
                           {2 + 69, 2 + 37, kGray, "result line"},
                           {2 + 30, 2 + 24, kBlack, "header line stays black"},
                           {2 + 120, 2 + 80, kSilver, "result cell"},
                           {2 + 315, 2 + 100, kSilver, "right strip"},
                       });
}

// A window scaled for another resolution grows the box and the font, not the cells.
TEST_F(GridLook, LargerBoxAndFontKeepTheCellPixels) {
  // The lines must stay where they were in the 320 by 209 box. Only the strips grow out to the new
  // right and bottom edges.
  grid_->setGeometry(0, 0, 400, 261);
  QFont larger = grid_->font();
  larger.setPixelSize(14);
  grid_->setFont(larger);
  ExpectPixels(Shot(), {
                           {2 + 69, 2 + 37, kSilver, "line right of result column 0"},
                           {2 + 30, 2 + 24, kBlack, "line below the header"},
                           {2 + 100, 2 + 199, kSilver, "last row's line"},
                           {2 + 395, 2 + 100, kWhite, "right strip, far end"},
                           {2 + 100, 2 + 256, kWhite, "bottom strip, far end"},
                           {399, 260, kWhite, "outer edge, bottom right"},
                       });
}

// The box of the rectangle that holds every pixel darker than mid-grey.
QRect DarkPixels(const QImage& image, const QRect& area) {
  // Starts empty and is united with a 1 by 1 rectangle for each dark pixel; it stays empty if none
  // is found.
  QRect found;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      // A qGray value below 128 counts as dark.
      if (qGray(image.pixel(x, y)) < 128) found |= QRect(x, y, 1, 1);
    }
  }
  return found;
}

TEST_F(GridLook, TextStartsTwoPixelsInAndIsCutAtTheCellsRightEdge) {
  // The calculation throws after writing rows 1 to 5, leaving in cell (1, 5) a value wider than
  // its column.
  EXPECT_THROW(table_.Calculate("4E307"), EOverflow);  // writes rows 1 to 5
  const QString wide = grid_->CellText(1, 5);
  ASSERT_EQ(wide, "1.39154943091895E308");
  // The text must be wider than column 1's 109 pixels for the cut to show.
  ASSERT_GT(QFontMetrics(grid_->font()).horizontalAdvance(wide), 109);

  // The same text drawn alone, 2 pixels in from the corner of a white cell, as reference.
  QImage reference(400, 24, QImage::Format_RGB32);
  // The 398-pixel-wide rectangle has room for the whole text, so the reference is not cut.
  reference.fill(Qt::white);
  {
    QPainter p(&reference);
    p.setFont(grid_->font());
    p.setPen(Qt::black);
    p.drawText(QRect(2, 2, 398, 22), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, wide);
  }
  // Measured from the reference's corner, the same origin from which the cell's text box is
  // measured below.
  const QRect expected = DarkPixels(reference, reference.rect());

  const QImage shot = Shot();
  // Cell (1, 5) starts at x = 2 + 70 and y = 2 + 5 × 25 = 2 + 125.
  const QRect cell(2 + 70, 2 + 125, 109, 24);  // cell (1, 5)
  const QRect drawn = DarkPixels(shot, cell);
  // Left, top and bottom must match the reference relative to the cell. The right side need only
  // reach the cell's edge, since the text is cut there.
  EXPECT_EQ(drawn.left() - cell.left(), expected.left());
  EXPECT_EQ(drawn.top() - cell.top(), expected.top());
  EXPECT_EQ(drawn.bottom() - cell.top(), expected.bottom());
  EXPECT_GE(drawn.right(), cell.right() - 3) << "the text reaches the cell's right edge";
  // The line at 2 + 179 and the next cell's first pixels must stay free of text, so none spilled
  // past the cut.
  ExpectPixels(shot, {{2 + 179, 2 + 130, kSilver, "line right of the cut text"},
                      {2 + 180, 2 + 130, kWhite, "next cell's inset"},
                      {2 + 181, 2 + 137, kWhite, "next cell's inset"}});
}

// Counts the paints of one widget and keeps the region of the last.
class PaintCounter : public QObject {
 public:
  // Counts from construction on, so it sees only paints that come after it.
  explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
  int count = 0;
  QRegion region;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++count;
      region = static_cast<QPaintEvent*>(event)->region();
    }
    // Returns false so the grid still receives and handles each paint.
    return false;
  }
};

using GridRepaint = ResultGridFixture;

TEST_F(GridRepaint, OneCalculationPaintsOnceAfterControlReturns) {
  // Flushes paints left over from showing the window, so the counter sees only those caused by the
  // calculation.
  QApplication::processEvents();
  PaintCounter paints(grid_);
  table_.Calculate("1");  // 21 writes
  // Calculate writes 7 result rows of 3 cells. None of the writes may paint while it runs, and
  // exactly one paint must follow once events are processed.
  EXPECT_EQ(paints.count, 0) << "painted while the command ran";
  QApplication::processEvents();
  EXPECT_EQ(paints.count, 1);
  // That single paint's region must cover every written result cell, rows 1 to 7, but not the
  // header.
  for (int row = 1; row < 8; ++row) {
    for (int column = 0; column < 3; ++column) {
      EXPECT_TRUE(paints.region.contains(grid_->CellRect(column, row)))
          << "cell " << column << ", " << row << " not repainted";
    }
  }
  EXPECT_FALSE(paints.region.contains(grid_->CellRect(0, 0))) << "the header was not written";
}

// ClearResults must also cause exactly one paint, after which cell (1, 1) is back to white.
TEST_F(GridRepaint, ClearResultsAlsoPaintsOnce) {
  table_.Calculate("1");
  QApplication::processEvents();
  PaintCounter paints(grid_);
  table_.ClearResults();
  QApplication::processEvents();
  EXPECT_EQ(paints.count, 1);
  EXPECT_EQ(Hex(Grab(grid_).pixel(2 + 100, 2 + 37)), Hex(kWhite));
}

}  // namespace
}  // namespace race
