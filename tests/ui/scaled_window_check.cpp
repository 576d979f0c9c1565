// scaled_window_check SCREEN REFERENCE X Y WIDTH HEIGHT RATIO LOGICAL_DPI: checks a screenshot
// of the real main window, whose client area is WIDTH × HEIGHT device pixels at X, Y on SCREEN,
// against what a screen of that whole device ratio and logical resolution must show. Logical
// pixel (x, y) of the client area is the RATIO × RATIO block at (X, Y) + RATIO · (x, y), and
// must be one colour.
//
// - The window scales itself at load: the font becomes 11 × LOGICAL_DPI / 96 pixels high,
//   rounded, and every component edge e becomes e × h / 13, rounded, where h is that font's
//   line height as the toolkit measures it (13 at 96).
// - The picture's first 700 × 173 pixels, as far as the picture box holds them, equal
//   REFERENCE (the decoder's oracle) exactly, at the box's scaled top-left corner: no
//   resampling, no smoothing.
// - OK's outline and the grid's sunken edge lie on the scaled boxes.
// - Inside the grid nothing scales: cells 69, 109, 114 wide and 24 high, lines of 1 pixel.
// - Scroll bars show where the scaled extent is larger than the client area; what they cover is
//   not compared.
//
// Prints what it found; exit status 1 with the first difference of each kind otherwise.
#include "components/look/classic_font.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace race {
namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kNavy = 0xFF000080;  // the highlight
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kSilver = 0xFFC0C0C0;  // also the button face and the window's cl3DLight
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr int kStoredTextHeight = 13;
constexpr int kBarRoom = 20;  // wider than a scroll bar

// value × numerator / denominator, rounded half away from zero, for non-negative values.
int MulDivRounded(int value, int numerator, int denominator) {
  return (2 * value * numerator + denominator) / (2 * denominator);
}

// The grid's inside in its own client coordinates, along result row 1 (y = 37) and along
// column 1 (x = 175). Cell (0, 1) is current and selected while the edit field is active.
QRgb GridRow1At(int x) {
  if (x == 69 || x == 179 || x == 294) return kSilver;
  return x < 69 ? kNavy : kWhite;
}

QRgb GridColumn1At(int y) {
  if (y == 0) return kWhite;  // the header cell's raised edge
  if (y < 23) return kSilver;
  if (y == 23) return kGrey;
  if (y == 24) return kBlack;  // the line under the header row
  if (y < 200 && (y - 24) % 25 == 0) return kSilver;
  return kWhite;
}

std::string Hex(std::optional<QRgb> colour) {
  if (!colour) return "mixed";
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", *colour & 0xFFFFFFu);
  return text;
}

class ScaledWindow {
 public:
  ScaledWindow(QImage screen, const QRect& client, int ratio, int text_height)
      : screen_(std::move(screen)),
        origin_(client.topLeft()),
        ratio_(ratio),
        text_height_(text_height),
        client_(client.size() / ratio) {
    vertical_bar_ = Scaled(473) > client_.height();
    horizontal_bar_ = Scaled(769) > client_.width();
    visible_ = QRect(QPoint(0, 0),
                     client_ - QSize(vertical_bar_ ? kBarRoom : 0, horizontal_bar_ ? kBarRoom : 0));
  }

  int Scaled(int edge) const { return MulDivRounded(edge, text_height_, kStoredTextHeight); }
  bool VerticalBar() const { return vertical_bar_; }
  bool HorizontalBar() const { return horizontal_bar_; }
  const QSize& Client() const { return client_; }
  int Checked() const { return checked_; }
  int Skipped() const { return skipped_; }

  // The colour of logical pixel `at` when all of its device pixels have that one colour.
  std::optional<QRgb> Logical(QPoint at) const {
    const QPoint device = origin_ + at * ratio_;
    if (!screen_.rect().contains(QRect(device, QSize(ratio_, ratio_)))) return std::nullopt;
    const QRgb first = screen_.pixel(device);
    for (int dy = 0; dy < ratio_; ++dy) {
      for (int dx = 0; dx < ratio_; ++dx) {
        if (screen_.pixel(device + QPoint(dx, dy)) != first) return std::nullopt;
      }
    }
    return first;
  }

  // Whether `at` is `colour`, or out of view.
  bool Shows(QPoint at, QRgb colour) {
    if (!visible_.contains(at)) {
      ++skipped_;
      return true;
    }
    ++checked_;
    return Logical(at) == colour;
  }

  // Counts the pixels of `area` in view that differ from `expected` (given the offset in the
  // area); reports the first.
  int Differences(const QRect& area, const std::function<QRgb(QPoint)>& expected,
                  const char* what) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const QPoint at(x, y);
        const QRgb want = expected(at - area.topLeft());
        if (Shows(at, want)) continue;
        if (count++ == 0) {
          std::fprintf(stderr, "FAIL: %s: client pixel (%d, %d) is %s, expected %s\n", what, x, y,
                       Hex(Logical(at)).c_str(), Hex(want).c_str());
        }
      }
    }
    if (count > 0) std::fprintf(stderr, "FAIL: %s: %d pixels differ\n", what, count);
    return count;
  }

 private:
  QImage screen_;
  QPoint origin_;
  int ratio_;
  int text_height_;
  QSize client_;  // logical
  bool vertical_bar_ = false;
  bool horizontal_bar_ = false;
  QRect visible_;
  int checked_ = 0;
  int skipped_ = 0;
};

int CheckPoints(ScaledWindow& window, std::initializer_list<std::pair<QPoint, QRgb>> points,
                const char* what) {
  for (const auto& [at, colour] : points) {
    if (window.Shows(at, colour)) continue;
    std::fprintf(stderr, "FAIL: %s: client pixel (%d, %d) is %s, expected %s\n", what, at.x(),
                 at.y(), Hex(window.Logical(at)).c_str(), Hex(colour).c_str());
    return 1;
  }
  return 0;
}

// A bar shows its arrow buttons: a black arrow in the 16 × 16 corner where the bar begins.
int CheckScrollBar(ScaledWindow& window, const QRect& corner, bool expected, const char* which) {
  bool arrow = false;
  for (int y = corner.top(); y <= corner.bottom(); ++y) {
    for (int x = corner.left(); x <= corner.right(); ++x)
      arrow |= window.Logical({x, y}) == kBlack;
  }
  if (arrow == expected) return 0;
  std::fprintf(stderr, "FAIL: the %s scroll bar %s\n", which, expected ? "is missing" : "shows");
  return 1;
}

int Check(ScaledWindow& window, const QImage& picture) {
  const auto s = [&](int edge) { return window.Scaled(edge); };
  int faults = 0;

  // The picture at its own size, cut to its box where the box has shrunk below it.
  const QRect box(QPoint(s(8), s(24)), QPoint(s(769) - 1, s(201) - 1));
  const QRect shown = QRect(box.topLeft(), QSize(700, picture.height())) & box;
  faults += window.Differences(
      shown, [&](QPoint at) { return picture.pixel(at); }, "the picture");

  // OK is the button that Enter presses: a black outline just inside its box.
  const QRect ok(QPoint(s(432), s(216)), QPoint(s(507) - 1, s(241) - 1));
  faults += CheckPoints(window,
                        {{ok.topLeft() - QPoint(1, 1), kSilver},
                         {ok.topLeft(), kBlack},
                         {ok.bottomRight(), kBlack},
                         {ok.bottomRight() + QPoint(1, 1), kSilver}},
                        "OK's box");

  // The grid: its sunken edge on the scaled box, its inside at the stored pixel sizes.
  const QRect grid(QPoint(s(8), s(264)), QPoint(s(328) - 1, s(473) - 1));
  faults += CheckPoints(window,
                        {{grid.topLeft() - QPoint(1, 1), kSilver},
                         {grid.topLeft(), kGrey},
                         {grid.bottomRight(), kWhite},
                         {grid.bottomRight() + QPoint(1, 1), kSilver}},
                        "the grid's box");
  const QPoint inside = grid.topLeft() + QPoint(2, 2);
  faults += window.Differences(
      QRect(inside + QPoint(0, 37), QSize(grid.width() - 4, 1)),
      [](QPoint at) { return GridRow1At(at.x()); }, "grid row 1");
  faults += window.Differences(
      QRect(inside + QPoint(175, 0), QSize(1, grid.height() - 4)),
      [](QPoint at) { return GridColumn1At(at.y()); }, "grid column 1");

  // Both bars or neither show in the cases tested: one bar alone, taking room from the other
  // direction, is not modelled here.
  const QSize client = window.Client();
  faults +=
      CheckScrollBar(window, {client.width() - 16, 0, 16, 16}, window.VerticalBar(), "vertical");
  faults += CheckScrollBar(window, {0, client.height() - 16, 16, 16}, window.HorizontalBar(),
                           "horizontal");

  std::printf(
      "client %d x %d: picture at (%d, %d), OK at (%d, %d) to (%d, %d), grid at (%d, %d)"
      " to (%d, %d); scroll bars: %s; %d pixels compared, %d hidden\n",
      client.width(), client.height(), shown.left(), shown.top(), ok.left(), ok.top(),
      ok.right() + 1, ok.bottom() + 1, grid.left(), grid.top(), grid.right() + 1, grid.bottom() + 1,
      window.VerticalBar() || window.HorizontalBar() ? "shown" : "none", window.Checked(),
      window.Skipped());
  return faults;
}

}  // namespace
}  // namespace race

int main(int argc, char** argv) {
  if (argc != 9) {
    std::fprintf(stderr,
                 "usage: scaled_window_check SCREEN REFERENCE X Y WIDTH HEIGHT RATIO "
                 "LOGICAL_DPI\n");
    return 2;
  }
  // Only the font metrics are needed; they come from the same font files on any platform.
  int qt_argc = 3;
  char platform[] = "-platform";
  char offscreen[] = "offscreen";
  char* qt_argv[] = {argv[0], platform, offscreen, nullptr};
  const QGuiApplication application(qt_argc, qt_argv);

  const QImage screen =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  const QImage picture =
      QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
  if (screen.isNull() || picture.isNull()) {
    std::fprintf(stderr, "FAIL: cannot read %s or %s\n", argv[1], argv[2]);
    return 1;
  }
  const QRect client(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                     std::atoi(argv[6]));
  const int ratio = std::atoi(argv[7]);
  const int logical_dpi = std::atoi(argv[8]);

  race::InstallFontSubstitutes();
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(race::MulDivRounded(11, logical_dpi, 96));
  const int text_height = QFontMetrics(font).height();
  std::printf("font %d pixels, text height %d: components scaled by %d/13\n", font.pixelSize(),
              text_height, text_height);

  race::ScaledWindow window(screen, client, ratio, text_height);
  return race::Check(window, picture) == 0 ? 0 : 1;
}
