#pragma once
// The classic 3-D look, drawn in one place: raised and sunken edges, the push-button face,
// the dotted focus rectangle. Every component that draws an edge calls these.
//
// All rectangles are in pixels and inclusive of their last row and column, as QRect is.

#include <QPalette>
#include <QRect>

class QPainter;

namespace race {

// A one-pixel frame: `top_left` along the top and left, `bottom_right` along the bottom and
// right (the bottom-left and top-right corner pixels belong to `bottom_right`).
void DrawFrame(QPainter& p, const QRect& r, const QColor& top_left, const QColor& bottom_right);

// The 2-pixel sunken edge of edit fields and grids (clBtnShadow/clBtnHighlight outside,
// cl3DDkShadow/cl3DLight inside). Returns the rectangle inside the edge.
QRect DrawSunkenEdge(QPainter& p, const QRect& r, const QPalette& scheme);

// The 1-pixel raised edge of a fixed grid cell (clBtnHighlight, clBtnShadow).
void DrawRaisedCellEdge(QPainter& p, const QRect& r, const QPalette& scheme);

// The look of a push button's face. The outline marks the button that Enter would press.
struct ButtonFace {
  bool outlined = false;
  bool pressed = false;
};

// A classic push button: the optional one-pixel clWindowFrame outline, then either the
// raised 2-pixel edge (clBtnHighlight/cl3DDkShadow outside, cl3DLight/clBtnShadow inside) or,
// while pressed, a flat clBtnShadow frame; the inside filled with clBtnFace. Returns the
// rectangle inside the edge.
QRect DrawButtonFace(QPainter& p, const QRect& r, const QPalette& scheme, ButtonFace face);

// The dotted focus rectangle: every other pixel inverted, starting at the top-left corner.
void DrawFocusRect(QPainter& p, const QRect& r);

}  // namespace race
