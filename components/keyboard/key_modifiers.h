#pragma once
// The modifiers of a key event as the window's key rules take them (rules/key_modifiers.h):
// Shift, Ctrl, Alt and Meta, which Qt reports for the Super key on X11 and Wayland; the
// keypad's and the layout group's flags are no modifiers of a rule.

#include "rules/key_modifiers.h"

class QKeyEvent;

namespace race {

KeyModifiers KeyModifiersOf(const QKeyEvent& key);

}  // namespace race
