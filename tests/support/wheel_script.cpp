/*
 * Builds vertical wheel events at a point of a widget and delivers them in three ways: straight to
 * the widget, to the window's QWindow as the platform delivers them, or marked as coming from the
 * system through the application's notify.
 */
#include "tests/support/wheel_script.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

namespace race {
namespace {

// `where` is in the target's own pixels and is mapped to global; the angle delta is vertical only,
// with no pixel delta, no phase and no inverted scrolling.
QWheelEvent Turn(const QWidget& target, QPoint where, int delta) {
  return QWheelEvent(where, target.mapToGlobal(where), QPoint(), QPoint(0, delta), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
}

}  // namespace

bool TurnWheel(QWidget* target, QPoint where, int delta) {
  QWheelEvent wheel = Turn(*target, where, delta);
  QApplication::sendEvent(target, &wheel);
  // Whether the widget accepted the event, which tells the caller whether it handled the turn.
  return wheel.isAccepted();
}

void TurnWheelOverWindow(QWidget& window, QPoint where, int delta) {
  QWheelEvent wheel = Turn(window, where, delta);
  // The window must have been shown, so that windowHandle gives its QWindow.
  QApplication::sendEvent(window.windowHandle(), &wheel);
}

void TurnWheelAsTheSystem(QWidget* target, QPoint where, int delta) {
  QWheelEvent wheel = Turn(*target, where, delta);
  // Marked spontaneous, the event is handled as one from the system; notify is called directly
  // because sendEvent would clear that mark.
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::instance()->notify(target, &wheel);
}

}  // namespace race
