/*
 * Remembers the active window and its focused control at construction and reactivates them at
 * destruction, skipping either one that is gone by then.
 */
#include "components/shell/focus_return.h"

#include <QApplication>

namespace race {

FocusReturn::FocusReturn()
    : window_(QApplication::activeWindow()), focus_(window_ ? window_->focusWidget() : nullptr) {}

FocusReturn::~FocusReturn() {
  if (!window_) return;
  window_->activateWindow();
  if (focus_) focus_->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace race
