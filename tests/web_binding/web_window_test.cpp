#include "web/web_window.h"

#include "core/decimal_mark.h"
#include "web/page_locale_query.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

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
TEST(PageLocaleQueryTest, OnlyAnUnmistakableSeparatorBecomesTheMark) {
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

// The bounds of the copied range come from both ends, whichever way the range was spanned.
TEST(WebWindowTest, SelectedTextIsTheRangeAsTabSeparatedLines) {
  WebWindow window;
  window.SetHeaders();
  Put(window, "1");
  ASSERT_TRUE(window.Calculate());
  window.Selection().Press({2, 3});
  for (const char* key : {"ArrowLeft", "ArrowUp"}) {
    Put(window, key);
    ASSERT_TRUE(window.GridKeyDown(false, true));
  }
  EXPECT_EQ(window.SelectedText(),
            "3.0014087480217\t4.0014087480217\n3.16056369111359\t4.16056369111359\n");
  window.Selection().Press({0, 7});
  EXPECT_EQ(window.SelectedText(), "27\n");
}

TEST(WebWindowTest, GridKeysAreTheBrowsersNamesOfTheNavigationKeys) {
  WebWindow window;
  for (const char* key : {"Enter", "Tab", "c", "Down", ""}) {
    Put(window, key);
    EXPECT_FALSE(window.GridKeyDown(false, false)) << key;
  }
  Put(window, "End");
  EXPECT_TRUE(window.GridKeyDown(true, false));
  EXPECT_EQ(window.Selection().Current(), (GridCell{2, 7}));
}

// Parts of a notch add up, in either direction; the current cell stops at the result rows.
TEST(WebWindowTest, TheWheelMovesARowAWholeNotch) {
  WebWindow window;
  const struct {
    double units;
    int row;
  } turns[] = {{-60, 1}, {-60, 2}, {-119, 2}, {-1, 3}, {130, 2}, {-10, 2}, {-1200, 7}, {480, 3}};
  for (const auto& [units, row] : turns) {
    window.GridWheel(units);
    EXPECT_EQ(window.Selection().Current(), (GridCell{0, row})) << units;
  }
}

TEST(WebWindowTest, TheTitleIsTheDesktopsRuleOnThePagesPath) {
  WebWindow window;
  const std::pair<const char*, const char*> cases[] = {
      {"/srv/www/race.html", "race"},
      {"/C:/Work/RACE.HTML", "Race"},
      {"/tmp/race.calc.html", "race"},
      {"/", ""},
  };
  for (const auto& [path, title] : cases) {
    Put(window, path);
    EXPECT_EQ(window.ApplicationTitle(), title) << path;
  }
}

}  // namespace
}  // namespace race
