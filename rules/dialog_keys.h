#pragma once
// The keyboard rules of the dialog-like window, after the focused control has had its turn,
// for both editions: each turns its key into a DialogKeyPress, says what has the focus, and
// does what the answer says.
//
//   Tab, Shift+Tab    the next / previous tab stop, wrapping around; not with Ctrl or Alt
//   arrows            on a focused button: Right and Down the next tab stop, Left and Up the
//                     previous one, wrapping around
//   Enter             without Shift, Ctrl or Alt: presses the window's Enter button
//   a character       presses the button whose accelerator it is (ASCII case ignored) when
//                     typed with Alt, or when the focused control takes no characters; a
//                     character typed with Alt is never text. Alt+Space is the system menu's.
//   with Meta         nothing: the key is the desktop's (rules/key_modifiers.h)
//
// Esc presses nothing (no button cancels) and Space is the focused button's own key. Example:
// "r" with accelerators {'r', 'c'} and the focus on a button answers {kPressButton, 0}; in the
// edit field it answers kNone, and the field types it.

#include "rules/key_modifiers.h"

#include <span>

namespace race {

enum class DialogKey { kTab, kRight, kDown, kLeft, kUp, kEnter, kCharacter, kOther };

struct DialogKeyPress {
  DialogKey key;
  char32_t character = 0;  // for kCharacter: what the key types, printable
  KeyModifiers modifiers = {};
};

struct DialogFocus {
  bool on_button = false;
  bool takes_characters = false;  // the focused control keeps this key's character as text
};

enum class DialogAction {
  kNone,  // the key is not the window's: it goes on as it would
  kFocusNext,
  kFocusPrevious,
  kPressEnterButton,
  kPressButton,  // the button at `button` among the accelerators
  kSwallow,      // the key does nothing at all
};

struct DialogAnswer {
  DialogAction action = DialogAction::kNone;
  int button = -1;
};

// `accelerators` holds each button's accelerator in the window's own order, 0 where a button
// has none; only buttons that can be pressed now.
DialogAnswer AnswerDialogKey(const DialogKeyPress& press, DialogFocus focus,
                             std::span<const char32_t> accelerators);

}  // namespace race
