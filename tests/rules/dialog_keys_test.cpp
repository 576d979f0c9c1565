/*
 * Tests AnswerDialogKey. It takes one key press (a key kind, the character typed and the
 * modifiers), the kind of control that has focus, and the buttons' accelerator letters by index.
 * It returns an action, plus a button index for kPressButton. In the cases shown, Tab moves focus,
 * and so do the arrows on a button only. Plain Enter presses the Enter button. A button's letter
 * presses it from a button or the grid, or with Alt from the field. An Alt letter with no button
 * is swallowed, and Ctrl or Meta combinations do nothing.
 */
#include "rules/dialog_keys.h"

#include <gtest/gtest.h>

#include <array>

namespace race {
namespace {

// The calculator's buttons: OK without an accelerator, &Retry and &Close.
constexpr std::array<char32_t, 3> kAccelerators = {0, U'r', U'c'};
// These are indexes into kAccelerators; index 0, OK, has the letter 0, which none of the typed
// characters here matches.
constexpr int kRetry = 1;
constexpr int kClose = 2;

// Only the field is {false, true} and only a button is {true, false}; the grid has neither flag
// set.
constexpr DialogFocus kEdit{false, true};
constexpr DialogFocus kButton{true, false};
constexpr DialogFocus kGrid{false, false};

// Each modifier left unnamed in an initializer is false.
constexpr KeyModifiers kNo{};
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kCtrl{.ctrl = true};
constexpr KeyModifiers kAlt{.alt = true};
constexpr KeyModifiers kAltShift{.shift = true, .alt = true};
constexpr KeyModifiers kMeta{.meta = true};

// Character 0 for keys that type nothing.
DialogKeyPress Key(DialogKey key, KeyModifiers m) {
  return {key, 0, m};
}

DialogKeyPress Typed(char32_t character, KeyModifiers m) {
  return {DialogKey::kCharacter, character, m};
}

TEST(DialogKeysTest, AnswersEachKeyAsTheWindowsRulesSay) {
  using enum DialogAction;
  const struct {
    const char* name;
    DialogKeyPress press;
    DialogFocus focus;
    DialogAction action;
    // -1 is expected for every action but kPressButton.
    int button = -1;
  } cases[] = {
      {"Tab", Key(DialogKey::kTab, kNo), kEdit, kFocusNext},
      {"Shift+Tab", Key(DialogKey::kTab, kShift), kButton, kFocusPrevious},
      {"Ctrl+Tab", Key(DialogKey::kTab, kCtrl), kButton, kNone},
      {"Alt+Tab", Key(DialogKey::kTab, kAlt), kEdit, kNone},
      {"Right on a button", Key(DialogKey::kRight, kNo), kButton, kFocusNext},
      {"Down on a button", Key(DialogKey::kDown, kNo), kButton, kFocusNext},
      {"Left on a button", Key(DialogKey::kLeft, kNo), kButton, kFocusPrevious},
      {"Up on a button", Key(DialogKey::kUp, kShift), kButton, kFocusPrevious},
      {"Right in the field", Key(DialogKey::kRight, kNo), kEdit, kNone},
      {"Down in the grid", Key(DialogKey::kDown, kNo), kGrid, kNone},
      {"Enter", Key(DialogKey::kEnter, kNo), kGrid, kPressEnterButton},
      {"Shift+Enter", Key(DialogKey::kEnter, kShift), kEdit, kNone},
      {"Shift+Enter on a button", Key(DialogKey::kEnter, kShift), kButton, kNone},
      {"Ctrl+Enter", Key(DialogKey::kEnter, kCtrl), kButton, kNone},
      {"Alt+Enter", Key(DialogKey::kEnter, kAlt), kEdit, kNone},
      {"r in the field is text", Typed(U'r', kNo), kEdit, kNone},
      {"Alt+r in the field", Typed(U'r', kAlt), kEdit, kPressButton, kRetry},
      {"Alt+Shift+R in the field", Typed(U'R', kAltShift), kEdit, kPressButton, kRetry},
      {"R on a button", Typed(U'R', kShift), kButton, kPressButton, kRetry},
      {"c in the grid", Typed(U'c', kNo), kGrid, kPressButton, kClose},
      {"c on a button", Typed(U'c', kNo), kButton, kPressButton, kClose},
      {"Alt+c in the field", Typed(U'c', kAlt), kEdit, kPressButton, kClose},
      {"o on a button", Typed(U'o', kNo), kButton, kNone},
      {"Alt+o is never text", Typed(U'o', kAlt), kEdit, kSwallow},
      {"Alt+Cyrillic er is no R", Typed(U'р', kAlt), kEdit, kSwallow},
      {"Ctrl+r", Typed(U'r', kCtrl), kButton, kNone},
      {"Alt+Space is the system menu's", Typed(U' ', kAlt), kEdit, kNone},
      {"Space is the button's own key", Typed(U' ', kNo), kButton, kNone},
      {"Space in the field is text", Typed(U' ', kNo), kEdit, kNone},
      {"Esc presses nothing", Key(DialogKey::kOther, kNo), kButton, kNone},
      {"Esc in the field", Key(DialogKey::kOther, kNo), kEdit, kNone},
      {"Alt with a key that types nothing", Key(DialogKey::kOther, kAlt), kEdit, kNone},
      // Meta's keys are the desktop's, whatever they are.
      {"Meta+Tab", Key(DialogKey::kTab, kMeta), kEdit, kNone},
      {"Meta+Right on a button", Key(DialogKey::kRight, kMeta), kButton, kNone},
      {"Meta+Enter", Key(DialogKey::kEnter, kMeta), kGrid, kNone},
      {"Meta+r on a button", Typed(U'r', kMeta), kButton, kNone},
      {"Alt+Meta+r", Typed(U'r', {.alt = true, .meta = true}), kEdit, kNone},
  };
  // Letters match their button whatever their case, so Shift+R presses Retry, while a look-alike
  // letter from another script does not. Focus decides whether a plain letter is text: in the
  // field it gives kNone, elsewhere it presses the button.
  for (const auto& c : cases) {
    const DialogAnswer answer = AnswerDialogKey(c.press, c.focus, kAccelerators);
    EXPECT_EQ(answer.action, c.action) << c.name;
    EXPECT_EQ(answer.button, c.button) << c.name;
  }
}

// A button that cannot be pressed now is left out by the edition, and its letter is then
// nobody's.
TEST(DialogKeysTest, OnlyTheButtonsGivenCanBePressed) {
  const std::array<char32_t, 1> only_close = {U'c'};
  // With only one button given, Close is index 0, and r matches no button, so it does nothing even
  // from the grid.
  EXPECT_EQ(AnswerDialogKey(Typed(U'r', kNo), kGrid, only_close).action, DialogAction::kNone);
  EXPECT_EQ(AnswerDialogKey(Typed(U'C', kAlt), kEdit, only_close).button, 0);
}

}  // namespace
}  // namespace race
