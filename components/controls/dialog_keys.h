#pragma once
// The window's dialog keys (rules/dialog_keys.h) on the desktop: every key pressed in one
// window goes to the rules after the focused control has had its turn, and this file does
// what they answer. The tab stops are the window's components (TPersistent widgets) that take
// the focus by Tab and are visible and enabled, in the window's focus chain; the frames Qt
// adds around them are not. Only visible, enabled buttons are pressed, and an Enter button
// that is neither leaves the key alone.

class QKeyEvent;
class QWidget;

namespace race {

// Installs the rules on `window`, for as long as the window lives.
void InstallDialogKeys(QWidget* window);

// Whether `control` keeps `key` as a typed character for itself (an edit field does; buttons
// and the grid do not). Asked the way Qt asks before a shortcut: the control accepts the
// ShortcutOverride of the key.
bool TakesCharacters(QWidget* control, const QKeyEvent& key);

}  // namespace race
