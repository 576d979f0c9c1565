// The grid's keys, presses, drags and wheel, as a person gives them, against where the current
// cell, the anchor and the selection end up.
#include "tests/components/result_grid_fixture.h"

#include "tests/support/key_script.h"
#include "tests/support/wheel_script.h"

#include <QApplication>
#include <QKeyEvent>

#include <ostream>
#include <string>
#include <vector>

namespace race {

// Prints a GridCell as (column, row) in gtest failure messages and in the cell labels below.
std::ostream& operator<<(std::ostream& out, const GridCell& cell) {
  return out << "(" << cell.column << ", " << cell.row << ")";
}

namespace {

// One input given to the grid. Only the fields that its kind uses matter.
struct Step {
  // kDoubleClick and kSoonPress come 100 ms after the press before them, as the toolkit
  // delivers a quick second press and a third one; every other press comes half a second or
  // more after the last.
  enum Kind { kKey, kPress, kRelease, kDoubleClick, kSoonPress, kMove, kWheel } kind;
  // A key code for kKey and a wheel delta for kWheel; zero for every other kind.
  int key_or_delta = 0;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  Qt::MouseButton button = Qt::LeftButton;
  QPoint where;
};

// Keys carry NoButton, so the button field is unused for them.
Step Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return {Step::kKey, key, modifiers, Qt::NoButton, QPoint()};
}
Step PressAt(QPoint where, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton) {
  return {Step::kPress, 0, modifiers, button, where};
}
Step ReleaseAt(QPoint where, Qt::MouseButton button = Qt::LeftButton) {
  return {Step::kRelease, 0, Qt::NoModifier, button, where};
}
// Given as a double-click 100 ms after the last press, through SoonAfterTheLastPress.
Step DoubleClickAt(QPoint where) {
  return {Step::kDoubleClick, 0, Qt::NoModifier, Qt::LeftButton, where};
}
Step SoonPressAt(QPoint where) {
  return {Step::kSoonPress, 0, Qt::NoModifier, Qt::LeftButton, where};
}
// Moves carry LeftButton, but Give passes only the position to QTest::mouseMove.
Step MoveTo(QPoint where) {
  return {Step::kMove, 0, Qt::NoModifier, Qt::LeftButton, where};
}
// In the cases below, -120 moves one row towards row 7 and positive deltas move towards row 1.
Step Wheel(int delta) {
  return {Step::kWheel, delta, Qt::NoModifier, Qt::NoButton, QPoint()};
}

// A press and a release of the same button at the same place.
std::vector<Step> Click(QPoint where, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                        Qt::MouseButton button = Qt::LeftButton) {
  return {PressAt(where, modifiers, button), ReleaseAt(where, button)};
}

// Takes first by value, appends second to it and returns the joined steps.
std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Steps given from (0, 1) with the grid focused, and the current cell and anchor they must leave.
struct NavigationCase {
  std::string name;
  std::vector<Step> steps;
  GridCell current;
  GridCell anchor;
};

// Every case starts from (0, 1), the grid focused; the header row is 0, result rows 1..7. The
// key table itself is the rules' (tests/rules); here each key and modifier as Qt names them.
const QPoint kRightStrip{2 + 300, 2 + 100};   // right of the last column
// The columns end at 2 + 69 + 1 + 109 + 1 + 114 = 2 + 294, so x = 2 + 300 lies right of them.
// Eight rows of 25 pixels end at 2 + 200, so 2 + 202 lies below the last row.
const QPoint kBottomStrip{2 + 100, 2 + 202};  // below the last row
// Two places 4 pixels apart, within a double-click's reach, on either side of the line
// between rows 2 and 3 of column 0.
const QPoint kFootOfRowTwo = CellCentre(0, 2) + QPoint(0, 10);
// Row centres are 25 pixels apart, so these two points are 25 - 10 - 11 = 4 pixels apart.
const QPoint kHeadOfRowThree = CellCentre(0, 3) - QPoint(0, 11);

// Shift keys move the current cell and leave the anchor, while Shift+click moves only the anchor.
// In ShiftBackOverTheAnchor, Down and Right make (1, 2) current and anchor, then Shift+Up and
// Shift+Left carry the current cell past it to (0, 1). In ThirdQuickPressIsAFirstOneAgain, the
// third press, 100 ms after the double-click, counts as a new first press and takes row 3. Wheel
// deltas add up: two -60 turns make one row down. In WheelUpFromRowFour, +240 goes from row 4 up
// two rows.
const std::vector<NavigationCase> kCases = {
    {"RightMovesOneColumn", {Key(Qt::Key_Right)}, {1, 1}, {1, 1}},
    {"CtrlRightMovesTwoColumns", {Key(Qt::Key_Right, kCtrl)}, {2, 1}, {2, 1}},
    {"DownTwice", {Key(Qt::Key_Down), Key(Qt::Key_Down)}, {0, 3}, {0, 3}},
    {"NumberPadArrowsMoveToo", {Key(Qt::Key_Down, Qt::KeypadModifier)}, {0, 2}, {0, 2}},
    {"EndGoesToColumnTwoOfTheRow", {Key(Qt::Key_Down), Key(Qt::Key_End)}, {2, 2}, {2, 2}},
    {"HomeGoesToColumnZeroOfTheRow",
     {Key(Qt::Key_Down), Key(Qt::Key_End), Key(Qt::Key_Home)},
     {0, 2},
     {0, 2}},
    {"CtrlEndGoesToTheLastCell", {Key(Qt::Key_End, kCtrl)}, {2, 7}, {2, 7}},
    {"PageDownFromRowOneGoesToRowSeven", {Key(Qt::Key_PageDown)}, {0, 7}, {0, 7}},
    {"PageUpFromRowSevenGoesToRowOne",
     {Key(Qt::Key_PageDown), Key(Qt::Key_PageUp)},
     {0, 1},
     {0, 1}},
    {"CtrlPageDownGoesToRowSevenOfTheColumn",
     {Key(Qt::Key_Right), Key(Qt::Key_Down), Key(Qt::Key_PageDown, kCtrl)},
     {1, 7},
     {1, 7}},
    {"ShiftDownTwiceSpansThreeRows",
     {Key(Qt::Key_Down, kShift), Key(Qt::Key_Down, kShift)},
     {0, 3},
     {0, 1}},
    {"ShiftCtrlEndSpansTheWholeResultArea", {Key(Qt::Key_End, kShift | kCtrl)}, {2, 7}, {0, 1}},
    {"ShiftBackOverTheAnchor",
     {Key(Qt::Key_Down), Key(Qt::Key_Right), Key(Qt::Key_Up, kShift), Key(Qt::Key_Left, kShift)},
     {0, 1},
     {1, 2}},

    {"ClickMakesTheCellCurrentAndAnchor", Click(CellCentre(1, 3)), {1, 3}, {1, 3}},
    {"ShiftClickMovesOnlyTheAnchor",
     Then(Click(CellCentre(1, 3)), Click(CellCentre(2, 5), kShift)),
     {1, 3},
     {2, 5}},
    {"ShiftClickThenAKeyMovesFromTheCurrentCell",
     Then(Click(CellCentre(2, 5), kShift), {Key(Qt::Key_Right)}),
     {1, 1},
     {1, 1}},
    {"ClickOnTheHeaderSelectsNothing",
     Then(Click(CellCentre(1, 3)), Click(CellCentre(2, 0))),
     {1, 3},
     {1, 3}},
    {"ShiftClickOnTheHeaderSelectsNothing", Click(CellCentre(2, 0), kShift), {0, 1}, {0, 1}},
    {"ClickRightOfTheCellsSelectsNothing",
     Then(Click(CellCentre(1, 3)), Click(kRightStrip)),
     {1, 3},
     {1, 3}},
    {"ClickBelowTheCellsSelectsNothing",
     Then(Click(CellCentre(1, 3)), Click(kBottomStrip)),
     {1, 3},
     {1, 3}},
    {"RightPressSelectsNothing",
     Click(CellCentre(2, 4), Qt::NoModifier, Qt::RightButton),
     {0, 1},
     {0, 1}},
    {"MiddlePressSelectsNothing",
     Click(CellCentre(2, 4), Qt::NoModifier, Qt::MiddleButton),
     {0, 1},
     {0, 1}},
    {"DragExtendsFromThePressedCell",
     {PressAt(CellCentre(0, 2)), MoveTo(CellCentre(1, 4)), MoveTo(CellCentre(2, 5)),
      ReleaseAt(CellCentre(2, 5))},
     {0, 2},
     {2, 5}},
    {"DragBackShrinksTheSelection",
     {PressAt(CellCentre(0, 2)), MoveTo(CellCentre(2, 5)), MoveTo(CellCentre(1, 3)),
      ReleaseAt(CellCentre(1, 3))},
     {0, 2},
     {1, 3}},
    {"MovingAfterTheReleaseSelectsNothing",
     Then(Click(CellCentre(0, 2)), {MoveTo(CellCentre(2, 5))}),
     {0, 2},
     {0, 2}},
    {"SecondPressOfADoubleClickSelectsNothing",
     {PressAt(kFootOfRowTwo), ReleaseAt(kFootOfRowTwo), DoubleClickAt(kHeadOfRowThree),
      ReleaseAt(kHeadOfRowThree)},
     {0, 2},
     {0, 2}},
    {"ThirdQuickPressIsAFirstOneAgain",
     {PressAt(kFootOfRowTwo), ReleaseAt(kFootOfRowTwo), DoubleClickAt(kFootOfRowTwo),
      ReleaseAt(kFootOfRowTwo), SoonPressAt(kHeadOfRowThree), ReleaseAt(kHeadOfRowThree)},
     {0, 3},
     {0, 3}},
    {"SecondPressOfADoubleClickStartsNoDrag",
     {PressAt(CellCentre(0, 2)), ReleaseAt(CellCentre(0, 2)), DoubleClickAt(CellCentre(0, 2)),
      MoveTo(CellCentre(2, 6)), ReleaseAt(CellCentre(2, 6))},
     {0, 2},
     {0, 2}},
    {"DragFromTheHeaderSelectsNothing",
     {PressAt(CellCentre(0, 0)), MoveTo(CellCentre(2, 5)), ReleaseAt(CellCentre(2, 5))},
     {0, 1},
     {0, 1}},

    {"WheelNotchDownMovesOneRow", {Wheel(-120)}, {0, 2}, {0, 2}},
    {"WheelThreeNotchesDown", {Wheel(-360)}, {0, 4}, {0, 4}},
    {"WheelHalfNotchesAddUp", {Wheel(-60), Wheel(-60)}, {0, 2}, {0, 2}},
    {"WheelHalfNotchMovesNothing", {Wheel(-60)}, {0, 1}, {0, 1}},
    {"WheelUpInRowOneChangesNothing", {Wheel(120)}, {0, 1}, {0, 1}},
    {"WheelStopsAtRowSeven", {Wheel(-120 * 10)}, {0, 7}, {0, 7}},
    {"WheelUpFromRowFour",
     {Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Down), Wheel(240)},
     {0, 2},
     {0, 2}},
    {"WheelCollapsesARange", {Key(Qt::Key_Down, kShift), Wheel(-120)}, {0, 3}, {0, 3}},
};

// Gives each Step to the grid through QTest or the key and wheel helpers. It keeps the time of the
// last press so that quick presses can be placed 100 ms after it.
class GridNavigation : public ResultGridFixture,
                       public ::testing::WithParamInterface<NavigationCase> {
 protected:
  // QTest's clock, which puts half a second after every release so that no press makes a
  // double-click by chance, set back so that the next press comes 100 ms after the last.
  void SoonAfterTheLastPress() {
    // The clock is set 99 ms past the last press, and last_press_ moves on 100 ms. A further soon
    // press is then timed from this one, as the third quick press needs.
    QTest::lastMouseTimestamp = last_press_ + 99;
    last_press_ += 100;
  }

  // Timestamp of the last press in QTest's clock.
  int last_press_ = 0;

  void Give(const Step& step) {
    switch (step.kind) {
      case Step::kKey:
        // The stored int is cast back to Qt::Key for SendKey.
        SendKey(grid_, {Qt::Key(step.key_or_delta), step.modifiers});
        break;
      case Step::kPress:
        QTest::mousePress(grid_, step.button, step.modifiers, step.where);
        // Read straight after the press, so it holds that press's timestamp.
        last_press_ = QTest::lastMouseTimestamp;
        break;
      case Step::kRelease:
        QTest::mouseRelease(grid_, step.button, step.modifiers, step.where);
        break;
      case Step::kDoubleClick:
        SoonAfterTheLastPress();
        QTest::mouseDClick(grid_, step.button, step.modifiers, step.where);
        break;
      case Step::kSoonPress:
        SoonAfterTheLastPress();
        QTest::mousePress(grid_, step.button, step.modifiers, step.where);
        break;
      case Step::kMove:
        QTest::mouseMove(grid_, step.where);
        break;
      case Step::kWheel:
        // Every wheel step turns over the centre of cell (1, 4), inside the grid. In
        // WheelCollapsesARange, the turn replaces the range (0, 1) to (0, 2) with (0, 3) alone, as
        // both current cell and anchor.
        TurnWheel(grid_, CellCentre(1, 4), step.key_or_delta);
        break;
    }
  }
};

// After the steps, a cell must be selected exactly when it lies in the rectangle spanned by the
// current cell and anchor and is not in header row 0. For current (0, 1) and anchor (1, 2), that
// is columns 0 to 1 of rows 1 to 2.
TEST_P(GridNavigation, EndsWithTheExpectedSelection) {
  const NavigationCase& c = GetParam();
  grid_->setFocus();
  for (const Step& step : c.steps)
    Give(step);

  EXPECT_EQ(grid_->CurrentCell(), c.current);
  EXPECT_EQ(grid_->AnchorCell(), c.anchor);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 3; ++column) {
      const bool expected = row >= 1 && column >= std::min(c.current.column, c.anchor.column) &&
                            column <= std::max(c.current.column, c.anchor.column) &&
                            row >= std::min(c.current.row, c.anchor.row) &&
                            row <= std::max(c.current.row, c.anchor.row);
      EXPECT_EQ(grid_->IsSelected({column, row}), expected) << "cell " << GridCell{column, row};
    }
  }
}

// Each instance is named by its case's name.
INSTANTIATE_TEST_SUITE_P(Steps, GridNavigation, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return param_info.param.name; });

// ---- What the grid leaves to the window ----

using GridFocus = ResultGridFixture;

// Every button, at every kind of place (result cell, header, right strip and bottom strip), must
// take the focus. The focus is handed back to the edit field before each click.
TEST_F(GridFocus, EveryPressFocusesTheGrid) {
  for (const QPoint where : {CellCentre(1, 3), CellCentre(1, 0), kRightStrip, kBottomStrip}) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      edit_->setFocus();
      QTest::mouseClick(grid_, button, Qt::NoModifier, where);
      EXPECT_TRUE(grid_->hasFocus())
          << "button " << button << " at " << where.x() << ", " << where.y();
    }
  }
}

// The fixture leaves the focus on the edit field, so a notch over the grid must leave (0, 1)
// current.
TEST_F(GridFocus, WheelWithoutFocusMovesNothing) {
  EXPECT_FALSE(TurnWheel(grid_, CellCentre(1, 4), -120));
  EXPECT_EQ(grid_->CurrentCell(), (GridCell{0, 1}));
}

struct WheelOverWindowCase {
  const char* name;
  bool grid_focused;
  QPoint where;  // in the fixture's window: grid at 0, 0; field at 0, 230
  GridCell current;
};

// With the grid focused, one notch down anywhere over its window moves from (0, 1) to (0, 2).
// Without the focus nothing moves, even over the grid.
const WheelOverWindowCase kWheelOverWindowCases[] = {
    {"FocusedOverTheGrid", true, CellCentre(1, 4), {0, 2}},
    {"FocusedOverTheField", true, {50, 240}, {0, 2}},
    {"FocusedOverTheBackground", true, {250, 240}, {0, 2}},
    {"UnfocusedOverTheGrid", false, CellCentre(1, 4), {0, 1}},
    {"UnfocusedOverTheField", false, {50, 240}, {0, 1}},
    {"UnfocusedOverTheBackground", false, {250, 240}, {0, 1}},
};

void PrintTo(const WheelOverWindowCase& c, std::ostream* os) {
  *os << c.name;
}

class GridWheelOverWindow : public ResultGridFixture,
                            public ::testing::WithParamInterface<WheelOverWindowCase> {};

TEST_P(GridWheelOverWindow, MovesTheCurrentCellOnlyWhileTheGridHasTheFocus) {
  const WheelOverWindowCase& c = GetParam();
  if (c.grid_focused) grid_->setFocus();
  // Stops the test if the window has no QWindow to send the wheel through.
  ASSERT_NE(window_.windowHandle(), nullptr);
  TurnWheelOverWindow(window_, c.where, -120);  // one notch down
  EXPECT_EQ(grid_->CurrentCell(), c.current);
  EXPECT_EQ(grid_->AnchorCell(), c.current);
  // The edit field must hold the focus exactly when the grid did not, as before the turn.
  EXPECT_EQ(edit_->hasFocus(), !c.grid_focused) << "the wheel moved the focus";
}

INSTANTIATE_TEST_SUITE_P(Where, GridWheelOverWindow, ::testing::ValuesIn(kWheelOverWindowCases),
                         [](const auto& param_info) { return param_info.param.name; });

// A notch over a separate window must not reach the grid, which keeps the focus within its own
// window.
TEST_F(GridFocus, WheelOverAnotherWindowStaysThere) {
  QWidget other;
  other.resize(200, 100);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  // The fixture's window is made active again after the other window is shown, so that the grid
  // can take the focus.
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  grid_->setFocus();
  ASSERT_TRUE(grid_->hasFocus());
  TurnWheelOverWindow(other, {100, 50}, -120);
  EXPECT_EQ(grid_->CurrentCell(), (GridCell{0, 1}));
}

// Tab passes the focus on to the edit field, the window's only other control.
TEST_F(GridFocus, TabLeavesTheGrid) {
  grid_->setFocus();
  QTest::keyClick(grid_, Qt::Key_Tab);
  EXPECT_TRUE(edit_->hasFocus());
}

// A key, its modifiers and the text it carries when typed.
struct PassedOnKey {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

class GridPassesOn : public ResultGridFixture, public ::testing::WithParamInterface<PassedOnKey> {};

// Enter belongs to the default button, letters to the buttons' hot keys; digits and Esc do
// nothing anywhere. None of them may be taken, nor move the selection.
TEST_P(GridPassesOn, KeyIsNotTaken) {
  const PassedOnKey& k = GetParam();
  grid_->setFocus();
  // A newly built event starts accepted. A false isAccepted after sendEvent means the grid ignored
  // the key and left it for the window.
  QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
  QApplication::sendEvent(grid_, &press);
  EXPECT_FALSE(press.isAccepted());
  EXPECT_EQ(grid_->CurrentCell(), (GridCell{0, 1}));
  EXPECT_EQ(grid_->AnchorCell(), (GridCell{0, 1}));
}

// Alt+Down and Meta+Down must not move the current cell as plain Down does.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridPassesOn,
    ::testing::Values(PassedOnKey{"Enter", Qt::Key_Return, Qt::NoModifier, "\r"},
                      PassedOnKey{"NumberPadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
                      PassedOnKey{"LetterR", Qt::Key_R, Qt::NoModifier, "r"},
                      PassedOnKey{"CapitalC", Qt::Key_C, Qt::ShiftModifier, "C"},
                      PassedOnKey{"Digit", Qt::Key_5, Qt::NoModifier, "5"},
                      PassedOnKey{"Escape", Qt::Key_Escape, Qt::NoModifier, ""},
                      PassedOnKey{"AltDown", Qt::Key_Down, Qt::AltModifier, ""},
                      PassedOnKey{"MetaDown", Qt::Key_Down, Qt::MetaModifier, ""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace race
