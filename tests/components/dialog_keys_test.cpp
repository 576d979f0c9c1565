// The window's keyboard and mouse rules, pressed as a person would on a window with the
// calculator's five tab stops.
#include "control_test_window.h"

#include "tests/support/key_script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include <optional>
#include <ostream>

namespace race {
namespace {

enum class Control { kEdit, kOk, kRetry, kClose, kGrid };

// Maps a tag to the widget of the window built inside the current test. The switch covers every
// enumerator, so the final nullptr is reached only for a value cast from outside the enum.
QWidget* ControlOf(ControlTestWindow& w, Control c) {
  switch (c) {
    case Control::kEdit:
      return w.edit;
    case Control::kOk:
      return w.ok;
    case Control::kRetry:
      return w.retry;
    case Control::kClose:
      return w.close_button;
    case Control::kGrid:
      return w.grid;
  }
  return nullptr;
}

// Gives a widget a readable name so a failed focus check prints, say, "Retry" against "OK" rather
// than two pointers. Any widget outside the five reads as "another widget", and a null pointer
// reads as "nothing", which is what focusWidget returns when no widget has focus.
const char* NameOf(const ControlTestWindow& w, const QWidget* control) {
  if (control == w.edit) return "edit";
  if (control == w.ok) return "OK";
  if (control == w.retry) return "Retry";
  if (control == w.close_button) return "Close";
  if (control == w.grid) return "grid";
  return control ? "another widget" : "nothing";
}

// Shorthand for a KeyStroke made from a key code and its modifiers, with none by default, so each
// table row fits on one line.
KeyStroke Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return {key, modifiers};
}

// One row of the key table: the control focused at the start, the strokes pressed in order, the
// buttons the window records as having acted, the control focused at the end, and the text the
// edit must end with.
struct KeyCase {
  const char* name;
  Control start;
  std::vector<KeyStroke> strokes;
  // Button names in the order the window's Acted() reports them; an empty list means no button
  // acted.
  std::vector<std::string> acted;
  std::optional<Control> focus_after;  // none when the window has closed
  // Defaults to empty, so only rows that type into the edit need to give a text.
  const char* edit_text = "";
};

// gtest calls PrintTo to show a failing parameter; printing only the row's name keeps that message
// short.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

// Short names for single modifier flags, so the rows stay readable.
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kAlt = Qt::AltModifier;
const Qt::KeyboardModifiers kMeta = Qt::MetaModifier;

// The rules' answers are tabled in tests/rules; here one row of each kind of answer that the
// desktop carries out, and each key that Qt names its own way (Backtab, the keypad's Enter).
const KeyCase kKeyCases[] = {
    {"EnterInEditPressesOk", Control::kEdit, {Key(Qt::Key_Return)}, {"OK"}, Control::kEdit},
    {"KeypadEnterInEditPressesOk",
     Control::kEdit,
     {Key(Qt::Key_Enter, Qt::KeypadModifier)},
     {"OK"},
     Control::kEdit},
    {"EnterInGridPressesOk", Control::kGrid, {Key(Qt::Key_Return)}, {"OK"}, Control::kGrid},
    {"EnterOnRetryPressesRetry",
     Control::kRetry,
     {Key(Qt::Key_Return)},
     {"Retry"},
     Control::kRetry},
    {"EnterOnCloseClosesTheWindow",
     Control::kClose,
     {Key(Qt::Key_Return)},
     {"Close"},
     std::nullopt},
    {"ShiftEnterPressesNothing", Control::kEdit, {Key(Qt::Key_Return, kShift)}, {}, Control::kEdit},
    {"EscOnRetryPressesNothing", Control::kRetry, {Key(Qt::Key_Escape)}, {}, Control::kRetry},
    {"rInEditIsText", Control::kEdit, {Typed('r')}, {}, Control::kEdit, "r"},
    {"AltRInEditPressesRetry", Control::kEdit, {Key(Qt::Key_R, kAlt)}, {"Retry"}, Control::kEdit},
    {"AltCInEditClosesTheWindow", Control::kEdit, {Key(Qt::Key_C, kAlt)}, {"Close"}, std::nullopt},
    {"PlainROnOkPressesRetry", Control::kOk, {Typed('R')}, {"Retry"}, Control::kOk},
    {"rOnGridPressesRetry", Control::kGrid, {Typed('r')}, {"Retry"}, Control::kGrid},
    {"AltOPressesNothingAndTypesNothing",
     Control::kEdit,
     {Key(Qt::Key_O, kAlt)},
     {},
     Control::kEdit},
    {"TabFromEditGoesToOk", Control::kEdit, {Key(Qt::Key_Tab)}, {}, Control::kOk},
    {"FourTabsFromEditReachTheGrid",
     Control::kEdit,
     std::vector<KeyStroke>(4, Key(Qt::Key_Tab)),
     {},
     Control::kGrid},
    {"FiveTabsComeBackToEdit",
     Control::kEdit,
     std::vector<KeyStroke>(5, Key(Qt::Key_Tab)),
     {},
     Control::kEdit},
    {"ShiftTabFromEditWrapsToGrid", Control::kEdit, {Key(Qt::Key_Tab, kShift)}, {}, Control::kGrid},
    {"BacktabFromRetryGoesToOk", Control::kRetry, {Key(Qt::Key_Backtab, kShift)}, {}, Control::kOk},
    {"CtrlTabStays", Control::kOk, {Key(Qt::Key_Tab, kCtrl)}, {}, Control::kOk},
    {"RightFromOkGoesToRetry", Control::kOk, {Key(Qt::Key_Right)}, {}, Control::kRetry},
    {"LeftFromOkGoesToEdit", Control::kOk, {Key(Qt::Key_Left)}, {}, Control::kEdit},
    {"RightFromCloseGoesToGrid", Control::kClose, {Key(Qt::Key_Right)}, {}, Control::kGrid},
    {"RightInEditMovesTheCaretOnly", Control::kEdit, {Key(Qt::Key_Right)}, {}, Control::kEdit},
    {"SpaceOnRetryPressesRetry", Control::kRetry, {Key(Qt::Key_Space)}, {"Retry"}, Control::kRetry},
    {"SpaceOnOkPressesOk", Control::kOk, {Key(Qt::Key_Space)}, {"OK"}, Control::kOk},
    {"SpaceOnCloseClosesTheWindow", Control::kClose, {Key(Qt::Key_Space)}, {"Close"}, std::nullopt},
    {"SpaceInEditIsText", Control::kEdit, {Typed(' ')}, {}, Control::kEdit, " "},

    {"MetaROnOkPressesNothing", Control::kOk, {Key(Qt::Key_R, kMeta)}, {}, Control::kOk},
};

// Each KeyCase row in the table becomes its own test.
class DialogKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DialogKeysTest, KeysPressTheRightButtonAndMoveTheFocus) {
  const KeyCase& c = GetParam();
  ControlTestWindow w;
  // The start control gets the focus before any key is sent, because PressAtFocus delivers each
  // stroke to whichever widget has focus.
  w.ShowWithFocusOn(ControlOf(w, c.start));
  for (const KeyStroke& stroke : c.strokes) {
    // A stroke that closes the window ends the script, and the remaining strokes are skipped. Rows
    // ending in Close expect no focus at all.
    if (!w.isVisible()) break;
    PressAtFocus(stroke);
  }
  // The whole vectors are compared, so an extra or doubled press fails just as a missing one does.
  EXPECT_EQ(w.Acted(), c.acted);
  // The window is expected to be closed exactly when the row gives no focus_after, so std::nullopt
  // stands for "the window closed".
  EXPECT_EQ(w.isVisible(), c.focus_after.has_value());
  if (c.focus_after) {
    // Comparing names rather than pointers makes a failure print which control actually holds the
    // focus.
    EXPECT_STREQ(NameOf(w, QApplication::focusWidget()), NameOf(w, ControlOf(w, *c.focus_after)));
  }
  // Every row checks the edit's text, and rows that give none expect it to stay empty. This
  // catches a key such as Alt+O or Shift+Enter leaking a character into the field.
  EXPECT_EQ(w.edit->text().toStdString(), c.edit_text);
}

// Each row's name becomes the test's name. gtest needs these names to be unique and made only of
// letters, digits and underscores, which every name in the table is.
INSTANTIATE_TEST_SUITE_P(Rules, DialogKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& p) { return std::string(p.param.name); });

// How the focus arrives decides whether the edit field selects its text.
struct ArrivalCase {
  const char* name;
  Control start;
  std::optional<KeyStroke> stroke;  // none: a click near the field's left edge
  // The text that must be selected in the edit once it has the focus.
  const char* selected;
  // Caret position after arrival. A value of 4 is the end of "12,5", so select-all leaves the
  // caret after the last character.
  int caret;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
  *os << c.name;
}

// Each arrival by key selects all of "12,5", with the caret at 4. Tab from the grid wraps round to
// the edit, and Shift+Tab or Left from OK steps back to it. The click selects nothing and leaves
// the caret at 0.
const ArrivalCase kArrivals[] = {
    {"TabFromGridSelectsAll", Control::kGrid, Key(Qt::Key_Tab), "12,5", 4},
    {"ShiftTabFromOkSelectsAll", Control::kOk, Key(Qt::Key_Tab, kShift), "12,5", 4},
    {"LeftFromOkSelectsAll", Control::kOk, Key(Qt::Key_Left), "12,5", 4},
    {"ClickSelectsNothing", Control::kRetry, std::nullopt, "", 0},
};

class EditArrivalTest : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(EditArrivalTest, SelectsAllUnlessClicked) {
  const ArrivalCase& c = GetParam();
  ControlTestWindow w;
  // The text is set before the window is shown, so an arrival has something to select.
  w.edit->SetText("12,5");
  w.ShowWithFocusOn(ControlOf(w, c.start));
  if (c.stroke) {
    PressAtFocus(*c.stroke);
  } else {
    // The click lands at x = 2, half way down the field, so the caret falls before the first
    // character.
    QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(2, w.edit->height() / 2));
  }
  // This is an ASSERT rather than an EXPECT: if the focus never reached the edit, the selection
  // checks below would describe a field that was never entered.
  ASSERT_EQ(QApplication::focusWidget(), w.edit);
  EXPECT_EQ(w.edit->selectedText().toStdString(), c.selected);
  EXPECT_EQ(w.edit->cursorPosition(), c.caret);
}

INSTANTIATE_TEST_SUITE_P(Focus, EditArrivalTest, ::testing::ValuesIn(kArrivals),
                         [](const auto& p) { return std::string(p.param.name); });

// Tab from the grid enters the edit and selects all of its text. A second Tab moves on to OK, and
// after that the edit must show no selection.
TEST(EditSelectionTest, LeavingTheFieldHidesTheSelection) {
  ControlTestWindow w;
  w.edit->SetText("12,5");
  w.ShowWithFocusOn(w.grid);
  PressAtFocus(Key(Qt::Key_Tab));
  // Confirms the first Tab selected something; without this the final check could pass with
  // nothing having been selected at all.
  ASSERT_TRUE(w.edit->hasSelectedText());
  PressAtFocus(Key(Qt::Key_Tab));
  EXPECT_FALSE(w.edit->hasSelectedText());
}

enum class Mouse { kClick, kDoubleClick, kReleaseOutside };

struct MouseCase {
  const char* name;
  Control target;
  Mouse action;
  std::vector<std::string> acted;
  std::optional<Control> focus_after;
};

void PrintTo(const MouseCase& c, std::ostream* os) {
  *os << c.name;
}

// A double-click on OK counts as two presses. A release outside Retry presses nothing but leaves
// Retry focused from the press.
const MouseCase kMouseCases[] = {
    {"ClickOnRetryFocusesAndPressesIt", Control::kRetry, Mouse::kClick, {"Retry"}, Control::kRetry},
    {"DoubleClickOnOkIsTwoClicks", Control::kOk, Mouse::kDoubleClick, {"OK", "OK"}, Control::kOk},
    {"ReleaseOutsideRetryPressesNothing",
     Control::kRetry,
     Mouse::kReleaseOutside,
     {},
     Control::kRetry},
    {"ClickOnCloseClosesTheWindow", Control::kClose, Mouse::kClick, {"Close"}, std::nullopt},
};

class ButtonMouseTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(ButtonMouseTest, ActsOnReleaseOverTheButton) {
  const MouseCase& c = GetParam();
  ControlTestWindow w;
  // The focus starts on the edit, so a button gaining the focus from the mouse shows up as a
  // change.
  w.ShowWithFocusOn(w.edit);
  QWidget* target = ControlOf(w, c.target);
  const QPoint inside(10, 10);
  switch (c.action) {
    case Mouse::kClick:
      QTest::mouseClick(target, Qt::LeftButton, {}, inside);
      break;
    case Mouse::kDoubleClick:  // press, release, press, release, as the window system sends
      // The double-click goes to the window handle at the target point mapped into window
      // coordinates, so the events reach the button through the window.
      QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, target->mapTo(&w, inside));
      break;
    case Mouse::kReleaseOutside:
      QTest::mousePress(target, Qt::LeftButton, {}, inside);
      // The release comes 30 pixels left of the button's edge, outside it. The press has already
      // moved the focus to Retry, but nothing acts.
      QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(-30, 10));
      break;
  }
  EXPECT_EQ(w.Acted(), c.acted);
  EXPECT_EQ(w.isVisible(), c.focus_after.has_value());
  if (c.focus_after) {
    EXPECT_STREQ(NameOf(w, QApplication::focusWidget()), NameOf(w, ControlOf(w, *c.focus_after)));
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonMouseTest, ::testing::ValuesIn(kMouseCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A click on the label must neither move the focus off Retry nor press any button.
TEST(LabelMouseTest, ClickOnTheLabelChangesNothing) {
  ControlTestWindow w;
  w.ShowWithFocusOn(w.retry);
  QTest::mouseClick(w.label, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(QApplication::focusWidget(), w.retry);
  EXPECT_TRUE(w.Acted().empty());
}

// The button Enter would press carries the outline; it follows the focus.
TEST(EnterButtonTest, FollowsTheFocus) {
  // For each focused control, the button Enter would press. Edit and grid defer to OK, while a
  // focused button is its own Enter button; this matches the Enter rows of the key table.
  const struct {
    Control focus;
    Control enter_button;
  } cases[] = {
      {Control::kEdit, Control::kOk},     {Control::kGrid, Control::kOk},
      {Control::kOk, Control::kOk},       {Control::kRetry, Control::kRetry},
      {Control::kClose, Control::kClose},
  };
  // All five rows share one window. Each row moves the focus with setFocus and presses no key.
  ControlTestWindow w;
  w.ShowWithFocusOn(w.edit);
  for (const auto& c : cases) {
    ControlOf(w, c.focus)->setFocus(Qt::TabFocusReason);
    // The streamed text names the focused control, so a failing row can be told apart inside the
    // loop.
    EXPECT_STREQ(NameOf(w, TBitBtn::EnterButtonOf(&w)), NameOf(w, ControlOf(w, c.enter_button)))
        << "focus on " << NameOf(w, ControlOf(w, c.focus));
  }
}

TEST(TakesCharactersTest, OnlyTheEditFieldKeepsTypedLetters) {
  ControlTestWindow w;
  // A plain R key press carrying the text "r". The key table shows this letter typed into the edit
  // but pressing Retry from OK and from the grid.
  const QKeyEvent r(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, "r");
  EXPECT_TRUE(TakesCharacters(w.edit, r));
  EXPECT_FALSE(TakesCharacters(w.ok, r));
  EXPECT_FALSE(TakesCharacters(w.grid, r));
}

}  // namespace
}  // namespace race
