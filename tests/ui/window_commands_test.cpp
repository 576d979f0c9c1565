// The whole job on the real main window, done as a person does it: type a diameter, press
// Enter or click a button, and read the grid as a screen reader reads it; what the boxes say
// and where the focus ends up.
#include "components/controls/bit_btn.h"
#include "components/controls/edit.h"
#include "components/controls/grid/string_grid.h"
#include "core/radius_table.h"
#include "tests/core/decimal_mark_scope.h"
#include "tests/support/key_script.h"
#include "tests/support/shell_test_app.h"
#include "tests/support/stored_grid_layout.h"
#include "tests/ui/main_window_session.h"
#include "ui/unit1.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace race {
namespace {

// The window's texts right after it is made: the three header texts and seven empty rows; every
// case that calculates nothing, or clears with Retry, expects this.
const GridTexts kAfterCreate = {{
    {"N", "внутр.", "внешн."},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
}};

const GridTexts kOne = GridOfOne();

// The rows fit inner = N·D/2π − D/2 and outer = inner + D; for D = −1 and N = 21 that is −3.342 +
// 0.5 = −2.842, and the outer is one less.
const GridTexts kMinusOne = {{
    {"N", "внутр.", "внешн."},
    {"21", "-2.8422538049298", "-3.8422538049298"},
    {"22", "-3.0014087480217", "-4.0014087480217"},
    {"23", "-3.16056369111359", "-4.16056369111359"},
    {"24", "-3.31971863420549", "-4.31971863420549"},
    {"25", "-3.47887357729738", "-4.47887357729738"},
    {"26", "-3.63802852038928", "-4.63802852038928"},
    {"27", "-3.79718346348117", "-4.79718346348117"},
}};

// 4E307 after 1: the outer radius of N = 26 is the first beyond the double range, so rows 6 and
// 7 keep the texts of 1.
const GridTexts kFourE307AfterOne = {{
    {"N", "внутр.", "внешн."},
    {"21", "1.13690152197192E308", "1.53690152197192E308"},
    {"22", "1.20056349920868E308", "1.60056349920868E308"},
    {"23", "1.26422547644544E308", "1.66422547644544E308"},
    {"24", "1.3278874536822E308", "1.7278874536822E308"},
    {"25", "1.39154943091895E308", "1.79154943091895E308"},
    {"26", "3.63802852038928", "4.63802852038928"},
    {"27", "3.79718346348117", "4.79718346348117"},
}};

// Box texts quote what was typed in single quotes, so an empty field gives the '' form used in the
// AnEmptyField case.
const std::string kNotANumberAbc = "'abc' is not a valid floating point value.";
const std::string kOverflow = "Floating point overflow.";

// What the person does, one step at a time, always at the control that has the focus.
using Step = std::function<void()>;

// Null while no widget of the application has the focus.
QWidget* Focused() {
  return QApplication::focusWidget();
}

// After a box the window gets the focus back when it is activated again; a person waits for
// that before typing on.
bool FocusArrives() {
  // qWaitFor processes events while it polls and gives false at its timeout; a Step then fails
  // fatally instead of typing into nothing.
  return QTest::qWaitFor([] { return Focused() != nullptr; });
}

// Failure messages stay readable when no widget has the focus.
std::string FocusedName() {
  return Focused() ? Focused()->objectName().toStdString() : std::string("(nothing)");
}

// The text is captured by value because the Step runs later, inside the session. The Edit1 check
// makes a sequence that left the focus in the grid fail, rather than send the text elsewhere.
Step Type(QString text) {
  return [text] {
    ASSERT_TRUE(FocusArrives());
    ASSERT_EQ(Focused(), Form1->Edit1)
        << "typing " << text.toStdString() << " into " << FocusedName();
    QTest::keyClicks(Focused(), text);
  };
}

// The key goes wherever the focus is, so the same kEnter acts on the field or on the grid
// depending on the steps before it.
Step Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return [key, modifiers] {
    ASSERT_TRUE(FocusArrives());
    PressAtFocus({key, modifiers});
  };
}

// A member pointer, because these Steps are namespace constants made before any window exists;
// Form1 is read only when the Step runs.
Step Click(TBitBtn* TForm1::*button) {
  return [button] { QTest::mouseClick(Form1->*button, Qt::LeftButton); };
}

const Step kEnter = Press(Qt::Key_Return);
const Step kSelectAll = Press(Qt::Key_A, Qt::ControlModifier);
const Step kAltR = Press(Qt::Key_R, Qt::AltModifier);
const Step kShiftTab = Press(Qt::Key_Backtab, Qt::ShiftModifier);
const Step kOk = Click(&TForm1::BitBtn1);
const Step kRetry = Click(&TForm1::BitBtn2);
const Step kClose = Click(&TForm1::BitBtn3);

// An ASSERT inside a Step only leaves that lambda, so the fatal-failure check stops the remaining
// steps. The last processEvents lets queued events settle before the caller reads the window.
void RunSteps(const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    step();
    if (::testing::Test::HasFatalFailure()) return;
  }
  QCoreApplication::processEvents();
}

// Comparing cell by cell names each mismatching cell. Both tables must hold at least 8 rows of 3
// texts.
void ExpectGrid(const GridTexts& seen, const GridTexts& expected) {
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 3; ++column) {
      EXPECT_EQ(seen[row][column], expected[row][column])
          << "cell (" << column << ", " << row << ")";
    }
  }
}

// Returns the box texts in the order the recorder holds them, checking each caption on the way.
std::vector<std::string> BoxTexts(const BoxRecorder& recorder) {
  std::vector<std::string> texts;
  for (const RecordedBox& box : recorder.boxes()) {
    EXPECT_EQ(box.caption, QStringLiteral("Race")) << "the title is every box's caption";
    texts.push_back(box.text.toStdString());
  }
  return texts;
}

struct JobCase {
  const char* name;
  std::vector<Step> steps;
  GridTexts grid;
  std::string edit;  // Edit1's text afterwards
  std::vector<std::string> boxes;
  const char* focus;  // the control with the focus afterwards, also after a box
};

// A click leaves the focus on the clicked button, keys leave it where it was. So Retry by click
// ends on BitBtn2, while Alt+R in the field ends on Edit1 with the field and grid cleared.
const JobCase kJobCases[] = {
    {"OneWithEnterInTheField", {Type("1"), kEnter}, kOne, "1", {}, "Edit1"},
    {"OneWithAClickOnOk", {Type("1"), kOk}, kOne, "1", {}, "BitBtn1"},
    {"OneWithEnterInTheGrid", {Type("1"), kShiftTab, kEnter}, kOne, "1", {}, "StringGrid1"},
    {"OkTwiceGivesTheSameTexts", {Type("1"), kEnter, kOk}, kOne, "1", {}, "BitBtn1"},
    {"ANewTextReplacesEveryRow",
     {Type("1"), kEnter, kSelectAll, Type("-1"), kEnter},
     kMinusOne,
     "-1",
     {},
     "Edit1"},
    {"LettersLeaveEveryCellAsItWas",
     {Type("1"), kEnter, kSelectAll, Type("abc"), kEnter},
     kOne,
     "abc",
     {kNotANumberAbc},
     "Edit1"},
    {"LettersOnTheEmptyGridWithAClick",
     {Type("abc"), kOk},
     kAfterCreate,
     "abc",
     {kNotANumberAbc},
     "BitBtn1"},
    {"AnEmptyField",
     {kEnter},
     kAfterCreate,
     "",
     {"'' is not a valid floating point value."},
     "Edit1"},
    {"AnOverflowKeepsTheRowsWrittenBeforeIt",
     {Type("1"), kEnter, kSelectAll, Type("4E307"), kEnter},
     kFourE307AfterOne,
     "4E307",
     {kOverflow},
     "Edit1"},
    {"RetryWithAClick", {Type("1"), kEnter, kRetry}, kAfterCreate, "", {}, "BitBtn2"},
    {"RetryWithAltRInTheField", {Type("1"), kEnter, kAltR}, kAfterCreate, "", {}, "Edit1"},
    {"RetryAfterAnOverflow",
     {Type("4E307"), kEnter, kAltR},
     kAfterCreate,
     "",
     {kOverflow},
     "Edit1"},
    {"RetryOnTheEmptyGrid", {kAltR}, kAfterCreate, "", {}, "Edit1"},
    {"OkAfterRetryFillsEveryRowAgain",
     {Type("1"), kEnter, kAltR, Type("1"), kEnter},
     kOne,
     "1",
     {},
     "Edit1"},
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const JobCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowCommands : public ::testing::TestWithParam<JobCase> {};

// Everything is read inside RunMainWindow's callback, while the window still exists. The recorder
// is made before the session, so it sees every box the session shows.
TEST_P(WindowCommands, GiveTheGridTheFieldTheBoxesAndTheFocus) {
  const JobCase& c = GetParam();
  const BoxRecorder recorder;
  GridTexts grid;
  std::string edit;
  std::string focus;
  const int exit_code = RunMainWindow([&] {
    RunSteps(c.steps);
    grid = ReadGrid();
    edit = Form1->Edit1->Text().toStdString();
    // If the focus never comes back, the name is "(nothing)" and the comparison below fails with
    // it.
    focus = FocusArrives() ? FocusedName() : std::string("(nothing)");
  });
  EXPECT_EQ(exit_code, 0);
  ExpectGrid(grid, c.grid);
  EXPECT_EQ(edit, c.edit);
  EXPECT_EQ(BoxTexts(recorder), c.boxes);
  EXPECT_EQ(focus, c.focus);
}

// Test names are the case names, so each must be unique and made of letters only.
INSTANTIATE_TEST_SUITE_P(Job, WindowCommands, ::testing::ValuesIn(kJobCases),
                         [](const auto& test) { return std::string(test.param.name); });

// With the comma as mark, "2,5" gives row 2 (N = 22): 22 × 2.5 / 2π − 1.25 = 7.5035. "2.5" is
// rejected and row 1 stays empty.
TEST(WindowCommandsDecimalMark, AreReadAndPrintedWithTheUsersMark) {
  const struct {
    const char* typed;
    int row;
    std::array<std::string, 3> cells;
    std::vector<std::string> boxes;
  } cases[] = {
      {"2,5", 2, {"22", "7,50352187005424", "10,0035218700542"}, {}},
      {"1", 7, {"27", "3,79718346348117", "4,79718346348117"}, {}},
      {"2.5", 1, {"", "", ""}, {"'2.5' is not a valid floating point value."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const BoxRecorder recorder;
    GridTexts grid;
    RunMainWindow([&] {
      const DecimalMarkScope comma(',');
      RunSteps({Type(c.typed), kEnter});
      grid = ReadGrid();
    });
    EXPECT_EQ(grid[c.row], c.cells);
    EXPECT_EQ(BoxTexts(recorder), c.boxes);
    // No number cell in rows 1 to 7 may hold a point; for the rejected case the cells are empty
    // and pass.
    for (int row = 1; row < 8; ++row) {
      for (int column = 1; column < 3; ++column) {
        EXPECT_EQ(grid[row][column].find('.'), std::string::npos)
            << grid[row][column] << " in cell (" << column << ", " << row << ")";
      }
    }
  }
  // The mark is '.' again once each DecimalMarkScope has ended.
  EXPECT_EQ(DecimalMark(), '.');
}

// The selection through the screen reader's eyes: (column, row) of every selected cell.
std::vector<std::pair<int, int>> SelectedCells() {
  std::vector<std::pair<int, int>> cells;
  // Asks the accessibility interface, as a screen reader does, not the grid's own selection state.
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Form1->StringGrid1);
  for (QAccessibleInterface* cell : grid->tableInterface()->selectedCells()) {
    cells.emplace_back(cell->tableCellInterface()->columnIndex(),
                       cell->tableCellInterface()->rowIndex());
  }
  return cells;
}

TEST(WindowCommandsSelection, StaysWhereTheUserLeftIt) {
  const std::vector<std::pair<int, int>> kColumnOneRowsOneToThree = {{1, 1}, {1, 2}, {1, 3}};
  const struct {
    const char* name;
    std::vector<Step> steps;
    const char* first_cell;  // cell (0, 1) afterwards, to show that the command ran
  } commands[] = {
      {"Enter in the grid", {kEnter}, "21"},
      {"r in the grid", {Press(Qt::Key_R)}, ""},
      {"Enter in the field", {Press(Qt::Key_Tab), Type("1"), kEnter}, "21"},
      {"Alt+R in the field", {kAltR}, ""},
      {"a click on OK", {Type("1"), kOk}, "21"},
      {"a click on Retry", {kRetry}, ""},
  };
  // Shift+Tab moves from the field to the grid, Right moves to column 1, and two Shift+Down extend
  // rows 1 to 3. The six commands run in turn on this one window, alternating fill and clear, so
  // the selection must survive each of them.
  RunMainWindow([&] {
    // Current cell (1, 3), anchor (1, 1).
    RunSteps({Type("1"), kShiftTab, Press(Qt::Key_Right), Press(Qt::Key_Down, Qt::ShiftModifier),
              Press(Qt::Key_Down, Qt::ShiftModifier)});
    ASSERT_EQ(SelectedCells(), kColumnOneRowsOneToThree);
    for (const auto& command : commands) {
      SCOPED_TRACE(command.name);
      RunSteps(command.steps);
      // A fatal failure in a command's steps ends the loop, since the later commands would start
      // from an unknown state.
      if (::testing::Test::HasFatalFailure()) return;
      EXPECT_EQ(ReadGrid()[1][0], command.first_cell);
      EXPECT_EQ(Form1->StringGrid1->CurrentCell(), (GridCell{1, 3}));
      EXPECT_EQ(Form1->StringGrid1->AnchorCell(), (GridCell{1, 1}));
      EXPECT_EQ(SelectedCells(), kColumnOneRowsOneToThree);
    }
  });
}

// The clipboard's text ends the copied row with a line break, which the field does not keep.
TEST(WindowCommandsClipboard, ACopiedCellPastesBackAndComputes) {
  // Typing 2 gives cell (1, 1), N = 21, the value 21 × 2 / 2π − 1 = 5.6845076098596. Alt+R clears
  // the grid and Tab reaches the field before the paste.
  const BoxRecorder recorder;
  std::string copied;
  std::string pasted;
  GridTexts grid;
  RunMainWindow([&] {
    RunSteps({Type("2"), kEnter});
    QTest::mouseClick(Form1->StringGrid1, Qt::LeftButton, {}, CellCentre(1, 1));
    RunSteps({Press(Qt::Key_C, Qt::ControlModifier), kAltR, Press(Qt::Key_Tab),
              Press(Qt::Key_V, Qt::ControlModifier)});
    copied = QGuiApplication::clipboard()->text().toStdString();
    pasted = Form1->Edit1->Text().toStdString();
    RunSteps({kEnter});
    grid = ReadGrid();
  });
  EXPECT_EQ(copied, "5.6845076098596\n");
  EXPECT_EQ(pasted, "5.6845076098596");
  EXPECT_EQ(BoxTexts(recorder), std::vector<std::string>{});
  // The core table is filled from the pasted text alone, so the window's grid must show exactly
  // the core's texts for that input.
  TRadiusTable table;
  table.SetHeaders();
  table.Calculate(pasted);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(grid[row][column], table.Cell(column, row)) << column << ", " << row;
  }
}

TEST(WindowCommandsClose, EndsTheProgramEvenRightAfterAFailedCalculation) {
  const struct {
    const char* name;
    Step close;
  } cases[] = {
      {"a click on Close", kClose},
      {"Alt+C in the field", Press(Qt::Key_C, Qt::AltModifier)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BoxRecorder recorder;
    // kStepEndsTheProgram is passed because the close Step itself ends the program; a box has just
    // been shown for "abc", and the exit code must still be 0.
    const int exit_code = RunMainWindow(
        [&] {
          RunSteps({Type("abc"), kEnter, c.close});
        },
        Ending::kStepEndsTheProgram);
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(Form1, nullptr) << "the shutdown destroys the main window";
    EXPECT_EQ(BoxTexts(recorder), std::vector<std::string>{kNotANumberAbc});
  }
}

}  // namespace
}  // namespace race
