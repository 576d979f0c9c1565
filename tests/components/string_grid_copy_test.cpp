// Ctrl+C on the result grid, as a person gives it in a window with an edit field and a Close
// button: what lands on the clipboard, and that the letter C stays the hot key of Close.
#include "components/controls/bit_btn.h"
#include "components/controls/dialog_keys.h"
#include "components/controls/edit.h"
#include "components/controls/grid/string_grid.h"
#include "core/radius_table.h"
#include "tests/components/result_grid_fixture.h"
#include "tests/support/key_script.h"
#include "tests/support/show_active.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QWidget>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace race {
namespace {

// The result rows for the diameter "1", as the table prints them.
const char* const kRowsOfOne[] = {
    "21\t2.8422538049298\t3.8422538049298",   "22\t3.0014087480217\t4.0014087480217",
    "23\t3.16056369111359\t4.16056369111359", "24\t3.31971863420549\t4.31971863420549",
    "25\t3.47887357729738\t4.47887357729738", "26\t3.63802852038928\t4.63802852038928",
    "27\t3.79718346348117\t4.79718346348117",
};

// Put on the clipboard before the tested key. A case that copies nothing expects to find this text
// unchanged.
const QString kUntouched = QStringLiteral("what was there before");

// A window like the fixture's, with a TEdit and a TBitBtn of kind bkClose. InstallDialogKeys is
// set on it, and the letter cases expect the Close button's hot key to close it from the focused
// control.
class CopyTestWindow : public QWidget {
 public:
  CopyTestWindow() {
    resize(340, 300);
    grid = new TStringGrid(this);
    StoreAsTheResultGrid(grid, table);
    edit = new TEdit(this);
    edit->setGeometry(8, 230, 121, 21);
    close_button = new TBitBtn(this);
    close_button->setGeometry(200, 230, 75, 25);
    close_button->SetStoredProperty("Kind", Identifier{"bkClose"});
    InstallDialogKeys(this);
  }
  // The table is a member, so it is destroyed before QWidget's destructor deletes the child grid.
  // Clearing the grid's table pointer here comes first.
  ~CopyTestWindow() override { grid->SetTable(nullptr); }

  void ShowWithFocusOn(QWidget* control) {
    ASSERT_TRUE(ShowActive(*this));
    control->setFocus(Qt::OtherFocusReason);
  }

  bool closed = false;
  TRadiusTable table;
  TStringGrid* grid;
  TEdit* edit;
  TBitBtn* close_button;

 protected:
  // Records that the window received a close and lets it close. The tests read this to learn
  // whether a stroke reached Close.
  void closeEvent(QCloseEvent* event) override {
    closed = true;
    event->accept();
  }
};

// Builds expected clipboard text from 1-based rows of kRowsOfOne, each line ending in "\n". For
// example, Lines({2, 3}) gives the rows starting with 22 and 23.
std::string Lines(std::initializer_list<int> rows_of_one) {
  std::string text;
  for (const int row : rows_of_one)
    text += std::string(kRowsOfOne[row - 1]) + "\n";
  return text;
}

struct CopyCase {
  const char* name;
  std::optional<const char*> diameter;  // none: the result rows stay empty
  std::vector<KeyStroke> selecting;     // from (0, 1), the grid focused
  // The exact clipboard text. Cells of a row are joined by tabs, and every row, the last too, ends
  // in "\n".
  std::string copied;
};

// Lets gtest print a case by its name.
void PrintTo(const CopyCase& c, std::ostream* os) {
  *os << c.name;
}

// Traced from (0, 1). In TwoColumnsByThreeRows, Right makes (1, 1) current and anchor, then
// Shift+Right and two Shift+Down take the current cell to (2, 3), covering columns 1 to 2 of rows
// 1 to 3. In the upward case, Ctrl+End goes to (2, 7), then Shift+Left and Shift+Up end at (1, 6),
// yet rows 6 and 7 come out top-down. Without a calculation, AnEmptyCell copies just "\n".
const CopyCase kCopyCases[] = {
    {"TheCurrentCellAlone", "1", {}, "21\n"},
    {"TheCurrentCellAfterMoving", "1", {{Qt::Key_End}, {Qt::Key_PageDown}}, "4.79718346348117\n"},
    {"TwoColumnsByThreeRows",
     "1",
     {{Qt::Key_Right}, {Qt::Key_Right, kShift}, {Qt::Key_Down, kShift}, {Qt::Key_Down, kShift}},
     "2.8422538049298\t3.8422538049298\n"
     "3.0014087480217\t4.0014087480217\n"
     "3.16056369111359\t4.16056369111359\n"},
    {"ThreeColumnsByTwoRows",
     "1",
     {{Qt::Key_Down}, {Qt::Key_End, kShift}, {Qt::Key_Down, kShift}},
     Lines({2, 3})},
    {"ASelectionMadeUpwardsStillReadsTopDownAndLeftToRight",
     "1",
     {{Qt::Key_End, kCtrl}, {Qt::Key_Left, kShift}, {Qt::Key_Up, kShift}},
     "3.63802852038928\t4.63802852038928\n"
     "3.79718346348117\t4.79718346348117\n"},
    {"TheWholeResultArea", "1", {{Qt::Key_End, kCtrl | kShift}}, Lines({1, 2, 3, 4, 5, 6, 7})},
    {"AnEmptyCell", std::nullopt, {}, "\n"},
    {"EmptyCellsKeepTheirTabs",
     std::nullopt,
     {{Qt::Key_End, kShift}, {Qt::Key_Down, kShift}},
     "\t\t\n\t\t\n"},
};

class GridCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(GridCopy, PutsTheSelectedCellsOnTheClipboardAndChangesNothingElse) {
  const CopyCase& c = GetParam();
  CopyTestWindow w;
  if (c.diameter) w.table.Calculate(*c.diameter);
  w.ShowWithFocusOn(w.grid);
  for (const KeyStroke& stroke : c.selecting)
    PressAtFocus(stroke);
  // Taken before Ctrl+C so the test can check the copy moved neither cell.
  const GridCell current = w.grid->CurrentCell();
  const GridCell anchor = w.grid->AnchorCell();
  // Set after the selection keys, so whatever is on the clipboard afterwards came from Ctrl+C
  // alone.
  QGuiApplication::clipboard()->setText(kUntouched);

  PressAtFocus({Qt::Key_C, kCtrl});

  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.copied);
  EXPECT_FALSE(w.closed);
  EXPECT_TRUE(w.grid->CurrentCell() == current && w.grid->AnchorCell() == anchor)
      << "the copy moved the selection";
  // CellText takes the column, then the row. (1, 0) is the header; (0, 1) is the first result
  // cell, which stays empty without a calculation.
  EXPECT_EQ(w.grid->CellText(1, 0).toStdString(), "внутр.");
  EXPECT_EQ(w.grid->CellText(0, 1).toStdString(), c.diameter ? "21" : "");
}

// Each instance is named by its case's name.
INSTANTIATE_TEST_SUITE_P(Selections, GridCopy, ::testing::ValuesIn(kCopyCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The letter C belongs to Close wherever the focused control takes no characters; with Ctrl it
// is the copy key of the focused control and closes nothing.
struct LetterCCase {
  const char* name;
  bool grid_focused;  // otherwise the edit field, holding "12,5" with "2," selected
  KeyStroke stroke;
  bool closes;
  // The clipboard text expected after the stroke, or kUntouched where nothing is copied.
  QString clipboard;
};

void PrintTo(const LetterCCase& c, std::ostream* os) {
  *os << c.name;
}

// The edit case's "2," comes from setSelection(1, 2) on "12,5": two characters starting at index
// 1.
const LetterCCase kLetterCCases[] = {
    {"PlainCOnTheGridCloses", true, {Qt::Key_C}, true, kUntouched},
    {"ShiftCOnTheGridCloses", true, {Qt::Key_C, kShift}, true, kUntouched},
    {"AltCOnTheGridCloses", true, {Qt::Key_C, kAlt}, true, kUntouched},
    {"CtrlCOnTheGridCopiesAndStays", true, {Qt::Key_C, kCtrl}, false, QStringLiteral("21\n")},
    {"CtrlCInTheEditCopiesItsSelection", false, {Qt::Key_C, kCtrl}, false, QStringLiteral("2,")},
    {"AltCInTheEditCloses", false, {Qt::Key_C, kAlt}, true, kUntouched},
};

class GridLetterC : public ::testing::TestWithParam<LetterCCase> {};

TEST_P(GridLetterC, ClosesOrCopies) {
  const LetterCCase& c = GetParam();
  CopyTestWindow w;
  w.table.Calculate("1");
  w.edit->SetText(QStringLiteral("12,5"));
  // The cast gives both branches of the conditional one type.
  w.ShowWithFocusOn(c.grid_focused ? static_cast<QWidget*>(w.grid) : w.edit);
  w.edit->setSelection(1, 2);
  QGuiApplication::clipboard()->setText(kUntouched);

  PressAtFocus(c.stroke);

  // closed is set only by closeEvent, so it shows whether the stroke reached Close.
  EXPECT_EQ(w.closed, c.closes);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard);
  EXPECT_EQ(w.edit->Text(), QStringLiteral("12,5")) << "the key was typed into the edit field";
}

INSTANTIATE_TEST_SUITE_P(Keys, GridLetterC, ::testing::ValuesIn(kLetterCCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace race
