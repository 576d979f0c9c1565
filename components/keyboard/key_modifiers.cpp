/*
 * Turns a Qt key event's modifier flags into the rule's modifiers, passed in the order Shift,
 * Ctrl, Alt, Meta.
 */
#include "components/keyboard/key_modifiers.h"

#include <QKeyEvent>

namespace race {

KeyModifiers KeyModifiersOf(const QKeyEvent& key) {
  const Qt::KeyboardModifiers held = key.modifiers();
  return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
          held.testFlag(Qt::AltModifier), held.testFlag(Qt::MetaModifier)};
}

}  // namespace race
