#include "web/web_window.h"

#include "core/decimal_mark.h"
#include "web/page_codes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace race {
namespace {

void Put(WebWindow& window, std::string_view text) {
  std::memcpy(window.TextBuffer(text.size()), text.data(), text.size());
}

struct MarkCase {
  const char* separator;
  char mark;
};

// Intl's separators of real languages, and every kind of character that could be misread.
TEST(WebWindowTest, OnlyAnUnmistakableSeparatorBecomesTheMark) {
  const MarkCase cases[] = {
      {",", ','}, {".", '.'}, {"'", '\''}, {"\xD9\xAB", '.'},  // Arabic decimal separator
      {"", '.'},  {"5", '.'}, {"+", '.'},  {"-", '.'},        {"e", '.'},
      {"E", '.'}, {" ", '.'}, {",,", '.'}, {"\t", '.'},       {"\x7F", '.'},
  };
  for (const auto& [separator, mark] : cases) {
    WebWindow window;
    Put(window, separator);
    window.LoadDecimalMark();
    EXPECT_EQ(DecimalMark(), mark) << '"' << separator << '"';
    EXPECT_EQ(window.DecimalMarkText(), std::string(1, mark)) << '"' << separator << '"';
  }
  // The mark belongs to the process: "." again for the tests after this one.
  WebWindow window;
  Put(window, ".");
  window.LoadDecimalMark();
}

TEST(WebWindowTest, AnErrorKeepsTheCellsAndGivesTheBoxItsText) {
  WebWindow window;
  window.SetHeaders();
  Put(window, "1");
  ASSERT_TRUE(window.Calculate());
  Put(window, "abc");
  EXPECT_FALSE(window.Calculate());
  EXPECT_EQ(window.ErrorText(), "'abc' is not a valid floating point value.");
  EXPECT_EQ(window.Cell(1, 1), "2.8422538049298");
  Put(window, "4e307");
  EXPECT_FALSE(window.Calculate());
  EXPECT_EQ(window.ErrorText(), "Floating point overflow.");
}

// The page's repaint splits at tabs and line breaks: every cell in its place, empty ones too.
TEST(WebWindowTest, CellTextsAreTheTableRowByRow) {
  WebWindow window;
  std::string empty;
  for (int row = 0; row < 8; ++row)
    empty += "\t\t\n";
  EXPECT_EQ(window.CellTexts(), empty);
  window.SetHeaders();
  Put(window, "1");
  ASSERT_TRUE(window.Calculate());
  const std::string& texts = window.CellTexts();
  EXPECT_TRUE(texts.starts_with("N\tвнутр.\tвнешн.\n21\t2.8422538049298\t3.8422538049298\n22\t"))
      << texts;
  EXPECT_TRUE(texts.ends_with("\n27\t" + std::string(window.Cell(1, 7)) + "\t" +
                              std::string(window.Cell(2, 7)) + "\n"))
      << texts;
}

// The binding's copy is the rules' own, on the window's table.
TEST(WebWindowTest, SelectedTextIsTheTablesRange) {
  WebWindow window;
  window.SetHeaders();
  Put(window, "1");
  ASSERT_TRUE(window.Calculate());
  ASSERT_TRUE(window.GridPress({1, 2}, true, {0, 50, 50, 0}));
  EXPECT_EQ(window.SelectedText(), "21\t2.8422538049298\n22\t3.0014087480217\n");
}

TEST(WebWindowTest, GridKeysAreTheBrowsersNamesOfTheNavigationKeys) {
  WebWindow window;
  for (const char* key : {"Enter", "Tab", "c", "Down", ""}) {
    Put(window, key);
    EXPECT_FALSE(window.GridKeyDown({})) << key;
  }
  Put(window, "End");
  EXPECT_FALSE(window.GridKeyDown({.ctrl = true, .alt = true})) << "Alt's keys are the window's";
  EXPECT_FALSE(window.GridKeyDown({.ctrl = true, .meta = true})) << "Meta's the desktop's";
  EXPECT_EQ(window.Selection().Current(), (GridCell{0, 1}));
  EXPECT_TRUE(window.GridKeyDown({.ctrl = true}));
  EXPECT_EQ(window.Selection().Current(), (GridCell{2, 7}));
}

// deltaY is positive towards the user, wheelDeltaY away from the user as the desktop's units.
TEST(WebWindowTest, TheWheelTakesWheelUnitsElsePixelsLinesAndPages) {
  WebWindow window;
  const struct {
    DomWheel wheel;
    int row;
  } turns[] = {
      {{0, 100, DomDeltaMode::kPixel}, 2},    {{0, 50, DomDeltaMode::kPixel}, 2},
      {{0, 50, DomDeltaMode::kPixel}, 3},     {{0, 3, DomDeltaMode::kLine}, 4},
      {{0, -1, DomDeltaMode::kPage}, 3},      {{0, -2, DomDeltaMode::kLine}, 3},
      {{0, -1, DomDeltaMode::kLine}, 2},      {{-120, 6, DomDeltaMode::kLine}, 3},
      {{-120, 120, DomDeltaMode::kPixel}, 4}, {{-60, 40, DomDeltaMode::kPixel}, 4},
      {{-60, 40, DomDeltaMode::kPixel}, 5},   {{120, -114, DomDeltaMode::kPixel}, 4},
  };
  for (const auto& [wheel, row] : turns) {
    window.TurnGridWheel(wheel);
    EXPECT_EQ(window.Selection().Current(), (GridCell{0, row}))
        << wheel.wheel_delta_y << " " << wheel.delta_y;
  }
}

// The page captures the pointer only when a drag begins, and runs its timer only beyond the
// cells.
TEST(WebWindowTest, APressSaysWhetherADragBeganAndTheDragWhetherTheTimerRuns) {
  WebWindow window;
  EXPECT_FALSE(window.GridPress({1, 0}, false, {0, 100, 10, 0})) << "the header row";
  EXPECT_TRUE(window.GridPress({1, 3}, false, {1000, 100, 80, 0}));
  EXPECT_FALSE(window.GridDragTo({2, 4}));
  EXPECT_TRUE(window.GridDragTo({2, 8}));
  window.GridStep({2, 8});
  EXPECT_EQ(window.Selection().Anchor(), (GridCell{2, 5}));
  window.GridEndDrag();
  window.GridStep({2, 8});
  EXPECT_EQ(window.Selection().Anchor(), (GridCell{2, 5}));
  EXPECT_EQ(window.GridCellState({1, 3}), CellState::kCurrent);
  EXPECT_EQ(window.GridCellState({2, 5}), CellState::kSelected);
}

// The browsers count no clicks on pointerdown: the binding counts every press on the grid, on
// a cell or not, by the rules' defaults, and the second of a double-click starts no drag. A
// third quick press begins the count again, as on the desktop.
TEST(WebWindowTest, PressesAreCountedAsADesktopCountsThem) {
  constexpr GridCell kCell{1, 3};
  constexpr GridCell kNoCell{-1, -1};
  const struct Press {
    GridCell cell;
    MousePress press;
  } first{kCell, {1000, 100, 80, 0}};
  const struct {
    const char* what;
    std::vector<Press> before;  // each a press and its release
    MousePress press;
    bool drags;
  } cases[] = {
      {"a double-click's second", {first}, {1200, 101, 78, 0}, false},
      {"the third of three presses 100 ms apart",
       {first, {kCell, {1100, 100, 80, 0}}},
       {1200, 100, 80, 0},
       true},
      {"too late for a double-click", {first}, {1400, 100, 80, 0}, true},
      {"too far", {first}, {1100, 106, 80, 0}, true},
      {"after a right press between",
       {first, {kCell, {1100, 100, 80, 2}}},
       {1200, 100, 80, 0},
       true},
      {"after a first press on no cell",
       {{kNoCell, {1000, 100, 80, 0}}},
       {1100, 100, 80, 0},
       false},
  };
  for (const auto& c : cases) {
    WebWindow window;
    for (const auto& [cell, press] : c.before) {
      window.GridPress(cell, false, press);
      window.GridEndDrag();
    }
    EXPECT_EQ(window.GridPress(kCell, false, c.press), c.drags) << c.what;
  }
}

// The page's buttons in its order: OK without an accelerator, &Retry, &Close.
TEST(WebWindowTest, DialogKeysAreTheBrowsersKeyNames) {
  WebWindow window;
  for (const char* accelerator : {"", "r", "c"}) {
    Put(window, accelerator);
    window.AddDialogButton();
  }
  const DialogFocus button{true, false};
  const struct {
    const char* key;
    bool alt;
    DialogAction action;
    int button = -1;
  } cases[] = {
      {"Tab", false, DialogAction::kFocusNext},
      {"ArrowRight", false, DialogAction::kFocusNext},
      {"ArrowDown", false, DialogAction::kFocusNext},
      {"ArrowLeft", false, DialogAction::kFocusPrevious},
      {"ArrowUp", false, DialogAction::kFocusPrevious},
      {"Enter", false, DialogAction::kPressEnterButton},
      {"c", false, DialogAction::kPressButton, 2},
      {"R", true, DialogAction::kPressButton, 1},
      {"\xD0\xBA", true, DialogAction::kSwallow},          // Cyrillic ka, one character
      {"\xF0\x9F\x98\x80", true, DialogAction::kSwallow},  // one character of four bytes
      {"Escape", true, DialogAction::kNone},
      {"Delete", false, DialogAction::kNone},
      {"", true, DialogAction::kNone},
  };
  for (const auto& c : cases) {
    Put(window, c.key);
    const DialogAnswer& answer = window.DialogKeyDown({.alt = c.alt}, button);
    EXPECT_EQ(answer.action, c.action) << c.key;
    EXPECT_EQ(window.DialogKeyAnswer().button, c.button) << c.key;
  }
}

TEST(WebWindowTest, TheTitleIsThePageTitleOfThePath) {
  WebWindow window;
  const std::pair<const char*, const char*> cases[] = {
      {"/srv/www/race.html", "race"},
      {"/C:/Work/RACE.HTML", "Race"},
      {"/srv/www/", "race"},
  };
  for (const auto& [path, title] : cases) {
    Put(window, path);
    EXPECT_EQ(window.ApplicationTitle(), title) << path;
  }
}

// The page pastes into its field what the binding keeps of the text.
TEST(WebWindowTest, APasteKeepsToOneLine) {
  WebWindow window;
  Put(window, "5.6845076098596\r\n");
  EXPECT_EQ(window.SingleLineText(), "5.6845076098596");
}

TEST(PageCodesTest, NameEveryCodeThatReachesThePage) {
  EXPECT_STREQ(PageCodesJson(),
               "{\"CellState\":{\"kPlain\":0,\"kSelected\":1,\"kCurrent\":2},"
               "\"DialogAction\":{\"kNone\":0,\"kFocusNext\":1,\"kFocusPrevious\":2,"
               "\"kPressEnterButton\":3,\"kPressButton\":4,\"kSwallow\":5},"
               "\"Grid\":{\"kDragIntervalMs\":60}}");
}

}  // namespace
}  // namespace race
