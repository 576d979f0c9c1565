#pragma once
// The keyboard rules of a dialog-like window that Qt does not give by itself, for every
// control of one window:
//
//   Tab, Shift+Tab    the next / previous tab stop, wrapping around; not with Ctrl or Alt
//   arrows            on a focused button: Right and Down the next tab stop, Left and Up the
//                     previous one, wrapping around
//   Enter             without Shift, Ctrl or Alt: presses TBitBtn::EnterButtonOf the window
//   a character       presses the button whose accelerator it is (ASCII case ignored) when
//                     typed with Alt, or when the focused control takes no characters; a
//                     character typed with Alt is never text. Alt+Space is the system menu's.
//
// Esc presses nothing (no button cancels) and Space is the focused button's own key. The tab
// stops are the window's components (TPersistent widgets) that take the focus by Tab and are
// visible and enabled, in the window's focus chain; the frames Qt adds around them are not.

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
