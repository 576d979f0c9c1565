/*
 * Draws the classic edges as nested one-pixel frames built from filled rectangles, each layer
 * moving in one pixel on every side; the edge painters return what is left inside for the caller's
 * content. The focus rectangle is drawn by XOR, so drawing it a second time over the same pixels
 * removes it.
 */
#include "components/look/classic_painter.h"

#include "components/look/classic_colors.h"

#include <QPainter>

namespace race {

void DrawFrame(QPainter& p, const QRect& r, const QColor& top_left, const QColor& bottom_right) {
  // A rectangle with no pixels draws nothing, which also keeps the widths and heights minus one
  // below from going negative.
  if (r.width() <= 0 || r.height() <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  // The top row stops one pixel short so the top-right corner is bottom_right's: for r at (0,0), 4
  // wide and 3 high, the top covers x 0..2, the left y 0..1, the bottom x 0..3 at y 2 and the
  // right y 0..2 at x 3.
  p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), top_left);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), top_left);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottom_right);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottom_right);
  p.restore();
}

QRect DrawSunkenEdge(QPainter& p, const QRect& r, const QPalette& scheme) {
  DrawFrame(p, r, ColorOf(TColor::clBtnShadow, scheme), ColorOf(TColor::clBtnHighlight, scheme));
  const QRect inner = r.adjusted(1, 1, -1, -1);
  DrawFrame(p, inner, ColorOf(TColor::cl3DDkShadow, scheme), ColorOf(TColor::cl3DLight, scheme));
  return inner.adjusted(1, 1, -1, -1);
}

void DrawRaisedCellEdge(QPainter& p, const QRect& r, const QPalette& scheme) {
  DrawFrame(p, r, ColorOf(TColor::clBtnHighlight, scheme), ColorOf(TColor::clBtnShadow, scheme));
}

QRect DrawButtonFace(QPainter& p, const QRect& r, const QPalette& scheme, ButtonFace face) {
  QRect edge = r;
  if (face.outlined) {
    const QColor frame = ColorOf(TColor::clWindowFrame, scheme);
    DrawFrame(p, edge, frame, frame);
    edge.adjust(1, 1, -1, -1);
  }
  QRect inner;
  // Pressed uses one frame instead of two, so the face filled inside is one pixel larger on each
  // side.
  if (face.pressed) {
    const QColor shadow = ColorOf(TColor::clBtnShadow, scheme);
    DrawFrame(p, edge, shadow, shadow);
    inner = edge.adjusted(1, 1, -1, -1);
  } else {
    DrawFrame(p, edge, ColorOf(TColor::clBtnHighlight, scheme),
              ColorOf(TColor::cl3DDkShadow, scheme));
    const QRect middle = edge.adjusted(1, 1, -1, -1);
    DrawFrame(p, middle, ColorOf(TColor::cl3DLight, scheme), ColorOf(TColor::clBtnShadow, scheme));
    inner = middle.adjusted(1, 1, -1, -1);
  }
  p.fillRect(inner, ColorOf(TColor::clBtnFace, scheme));
  return inner;
}

void DrawFocusRect(QPainter& p, const QRect& r) {
  if (r.width() <= 0 || r.height() <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(QColor(255, 255, 255));
  // Walk the border once, clockwise from the top-left corner, inverting every other pixel.
  bool on = true;
  auto dot = [&](int x, int y) {
    if (on) p.drawPoint(x, y);
    on = !on;
  };
  for (int x = r.left(); x < r.right(); ++x)
    dot(x, r.top());
  for (int y = r.top(); y < r.bottom(); ++y)
    dot(r.right(), y);
  for (int x = r.right(); x > r.left(); --x)
    dot(x, r.bottom());
  for (int y = r.bottom(); y > r.top(); --y)
    dot(r.left(), y);
  p.restore();
}

}  // namespace race
