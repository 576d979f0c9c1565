/*
 * Registers a custom event type on first use and sends it synchronously to every widget, so each
 * widget can end a mouse gesture.
 */
#include "components/controls/grid/cancel_mode.h"

#include <QApplication>
#include <QWidget>

namespace race {

QEvent::Type CancelModeEvent() {
  static const auto kType = static_cast<QEvent::Type>(QEvent::registerEventType());
  return kType;
}

void CancelModes() {
  for (QWidget* widget : QApplication::allWidgets()) {
    QEvent notice(CancelModeEvent());
    QCoreApplication::sendEvent(widget, &notice);
  }
}

}  // namespace race
