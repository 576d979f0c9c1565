/*
 * Ends any mouse gesture in progress before a modal box opens: the grab is released, every pressed
 * button comes up, and then CancelModes runs.
 */
#include "components/shell/modal_input.h"

#include "components/controls/grid/cancel_mode.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

namespace race {

void CancelMouseMode() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button && button->isDown()) button->setDown(false);
  }
  CancelModes();
}

}  // namespace race
