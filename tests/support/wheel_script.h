#pragma once
// The mouse wheel, which QTest cannot turn: one turn of `delta` eighths of a degree (120 a
// notch) with the pointer at `where`, given in the coordinates of the widget it goes to.

#include <QPoint>

class QWidget;

namespace race {

// Straight to `target`, as a widget that forwards it would send it; whether it was taken.
bool TurnWheel(QWidget* target, QPoint where, int delta);

// To the top-level `window`'s platform window, which finds the widget under the pointer.
void TurnWheelOverWindow(QWidget& window, QPoint where, int delta);

// To `target` as the window system's own event, which goes on to the parents while they ignore
// it.
void TurnWheelAsTheSystem(QWidget* target, QPoint where, int delta);

}  // namespace race
