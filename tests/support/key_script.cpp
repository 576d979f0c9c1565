/*
 * Sends KeyStroke values through QTest as key clicks, a press followed by a release, to a widget,
 * a window or the focused widget; both SendKey overloads share one template.
 */
#include "tests/support/key_script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

namespace race {
namespace {

// QTest's widget and window overloads are separate functions of the same shape.
template <typename Target>
void Click(Target* target, const KeyStroke& stroke) {
  // A typed character goes through QTest's char overload, which gives the event its text;
  // otherwise the Qt::Key overload sends the key code.
  if (stroke.typed != 0) {
    QTest::keyClick(target, stroke.typed, stroke.modifiers);
  } else {
    QTest::keyClick(target, stroke.key, stroke.modifiers);
  }
}

}  // namespace

void SendKey(QWidget* target, const KeyStroke& stroke) {
  Click(target, stroke);
}

void SendKey(QWindow* target, const KeyStroke& stroke) {
  Click(target, stroke);
}

void PressAtFocus(const KeyStroke& stroke) {
  QWidget* focused = QApplication::focusWidget();
  // ASSERT_NE returns from PressAtFocus only, so the calling test goes on after the failure.
  ASSERT_NE(focused, nullptr) << "no control has the focus";
  SendKey(focused, stroke);
}

}  // namespace race
