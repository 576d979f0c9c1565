#pragma once
// Keys as a person gives them: one stroke is either a character, sent as typed with its text,
// or a key with its modifiers. The tests send them to a control, to a window as the platform
// does, or to whatever has the focus.

#include <Qt>

class QWidget;
class QWindow;

namespace race {

// The modifiers as tables of keys write them.
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kAlt = Qt::AltModifier;

struct KeyStroke {
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  char typed = 0;  // a character: sent as typed, with its text
};

inline KeyStroke Typed(char character, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return {Qt::Key_unknown, modifiers, character};
}

void SendKey(QWidget* target, const KeyStroke& stroke);
void SendKey(QWindow* target, const KeyStroke& stroke);

// To the control that has the focus; a failure when none has it.
void PressAtFocus(const KeyStroke& stroke);

}  // namespace race
