#pragma once
// The Latin letter of the key a key event comes from, for the shortcuts that name one (Alt+R,
// Alt+C, Ctrl+C) and must act on that key whatever layout is active: under a Russian layout the
// R key types "к". The letter is the key's meaning in the first group of the live keymap that
// gives it one (X11), else its meaning in the US layout, where the keymap cannot be read
// (Wayland) or has no Latin group at all (setxkbmap ru). Both keymaps are kept by the
// application object; the live one is read again only after the server says it changed.

class QKeyEvent;

namespace race {

// 'A'..'Z', or 0 when the key has no Latin letter (a digit, a function key).
char LatinLetterOfKey(const QKeyEvent& key);

// The letter that a shortcut with Alt or Ctrl reads: the key's own where the layout in force
// gives it a Latin letter, else LatinLetterOfKey; 0 for a key without a letter.
char ShortcutLetterOf(const QKeyEvent& key);

}  // namespace race
