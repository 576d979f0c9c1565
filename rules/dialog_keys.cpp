/*
 * Maps a dialog key press to an action. AnswerDialogKey sorts by key and modifiers, and hands
 * characters and other keys to PressAccelerator, which matches them against the accelerators by
 * position.
 */
#include "rules/dialog_keys.h"

namespace race {
namespace {

char32_t AsciiUpper(char32_t c) {
  return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

DialogAnswer Focus(bool forward) {
  return {forward ? DialogAction::kFocusNext : DialogAction::kFocusPrevious};
}

DialogAnswer PressAccelerator(const DialogKeyPress& press, DialogFocus focus,
                              std::span<const char32_t> accelerators) {
  const KeyModifiers& m = press.modifiers;
  // Ctrl combinations and kOther keys never press a button.
  if (m.ctrl || press.key != DialogKey::kCharacter) return {};
  // Alt+Space is answered kNone, so it goes on to the system menu.
  if (m.alt && press.character == U' ') return {};
  // Without Alt, a control that takes characters gets the key as text.
  if (!m.alt && focus.takes_characters) return {};
  for (std::size_t i = 0; i < accelerators.size(); ++i) {
    // A 0 entry is a button without an accelerator and is skipped. The first match wins, and its
    // index is the button.
    if (accelerators[i] != 0 && AsciiUpper(accelerators[i]) == AsciiUpper(press.character))
      return {DialogAction::kPressButton, static_cast<int>(i)};
  }
  // An unmatched character typed with Alt is swallowed so it never becomes text; an unmatched
  // plain key goes on.
  return {m.alt ? DialogAction::kSwallow : DialogAction::kNone};
}

}  // namespace

DialogAnswer AnswerDialogKey(const DialogKeyPress& press, DialogFocus focus,
                             std::span<const char32_t> accelerators) {
  const KeyModifiers& m = press.modifiers;
  // Meta is checked before every other rule, so no key with Meta is ever the window's.
  if (m.meta) return {};
  switch (press.key) {
    case DialogKey::kTab:
      if (m.ctrl || m.alt) return {};
      return Focus(!m.shift);
    case DialogKey::kRight:
    case DialogKey::kDown:
      // Arrows move the focus only from a button; elsewhere they go on to the focused control.
      return focus.on_button ? Focus(true) : DialogAnswer{};
    case DialogKey::kLeft:
    case DialogKey::kUp:
      return focus.on_button ? Focus(false) : DialogAnswer{};
    case DialogKey::kEnter:
      if (m.shift || m.ctrl || m.alt) return {};
      return {DialogAction::kPressEnterButton};
    case DialogKey::kCharacter:
    case DialogKey::kOther:
      return PressAccelerator(press, focus, accelerators);
  }
  // Reached only for a value outside the enumerators.
  return {};
}

}  // namespace race
