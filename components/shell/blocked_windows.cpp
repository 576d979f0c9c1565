/*
 * Tells whether an input event goes to a window that was open when a modal box appeared. Scope
 * moves the outer box's windows aside, collects the visible, enabled top-level windows, and puts
 * the outer set back when it ends, so nested boxes stack.
 */
#include "components/shell/blocked_windows.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <utility>

namespace race {
namespace {

bool IsInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

}  // namespace

BlockedWindows::Scope::Scope(BlockedWindows& blocked)
    : blocked_(blocked), outer_(std::move(blocked.windows_)) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->isEnabled()) blocked_.windows_.emplace_back(window);
  }
}

BlockedWindows::Scope::~Scope() {
  blocked_.windows_ = std::move(outer_);
}

bool BlockedWindows::Blocks(const QObject* receiver, const QEvent& event) const {
  if (windows_.empty() || !receiver->isWidgetType() || !IsInput(event)) return false;
  // window() maps a control to its top-level window, so a click on a button inside a blocked
  // window matches too.
  const QWidget* window = static_cast<const QWidget*>(receiver)->window();
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

}  // namespace race
