/*
 * Shows a window, asks for its activation and waits until QTest sees it active, returning whether
 * that happened.
 */
#include "tests/support/show_active.h"

#include <QTest>
#include <QWidget>

namespace race {

bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace race
