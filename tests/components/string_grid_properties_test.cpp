// The stored settings a window description can give the grid, and the ones it refuses.
#include "components/controls/grid/string_grid.h"

#include "core/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace race {
namespace {

// A property name with the value a window description stores for it, in the cases below text,
// integers, integer lists, identifiers or identifier sets.
struct Setting {
  QString name;
  StoredValue value;
};

// accepted_first is applied in order before refused, so a case can set up the state that makes the
// last setting fail.
struct RefusedCase {
  std::string name;
  std::vector<Setting> accepted_first;
  Setting refused;
};

// Limits count from the defaults: ColCountNotAboveFixedCols refuses ColCount 1 against the default
// FixedCols of 1. ColCountZero first sets FixedCols to 0, so the zero alone is at fault.
const std::vector<RefusedCase> kRefused = {
    {"UnknownProperty", {}, {"Caption", QString("x")}},
    {"ColCountAsText", {}, {"ColCount", QString("3")}},
    {"ColCountZero", {{"FixedCols", std::int64_t{0}}}, {"ColCount", std::int64_t{0}}},
    {"ColCountNotAboveFixedCols", {}, {"ColCount", std::int64_t{1}}},
    {"FixedColsNotBelowColCount", {{"ColCount", std::int64_t{3}}}, {"FixedCols", std::int64_t{3}}},
    {"FixedRowsNotBelowRowCount", {{"RowCount", std::int64_t{8}}}, {"FixedRows", std::int64_t{8}}},
    {"NegativeRowHeight", {}, {"DefaultRowHeight", std::int64_t{-1}}},
    {"MoreWidthsThanColumns",
     {{"ColCount", std::int64_t{3}}},
     {"ColWidths", QList<std::int64_t>{69, 109, 114, 10}}},
    {"NegativeWidth", {}, {"ColWidths", QList<std::int64_t>{69, -1}}},
    {"ColourAsText", {}, {"Color", QString("clSilver")}},
    {"UnknownColour", {}, {"Color", Identifier{"clMauve"}}},
    {"EditingOption",
     {},
     {"Options", IdentifierSet{{"goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine",
                                "goRangeSelect", "goEditing"}}}},
};

class GridRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(GridRefuses, SettingThatDoesNotFit) {
  TStringGrid grid;
  // A throw from a setup setting escapes the EXPECT and still fails the case.
  for (const Setting& setting : GetParam().accepted_first) {
    grid.SetStoredProperty(setting.name, setting.value);
  }
  EXPECT_THROW(grid.SetStoredProperty(GetParam().refused.name, GetParam().refused.value),
               Exception);
}

// Each case name becomes the test name, so it must stay a valid identifier.
INSTANTIATE_TEST_SUITE_P(Settings, GridRefuses, ::testing::ValuesIn(kRefused),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(GridSettings, StoredLayoutGivesThreeByEightFromCellZeroOne) {
  TStringGrid grid;
  grid.SetStoredProperty("ColCount", std::int64_t{3});
  grid.SetStoredProperty("RowCount", std::int64_t{8});
  grid.SetStoredProperty("FixedCols", std::int64_t{0});
  grid.SetStoredProperty("ColWidths", QList<std::int64_t>{69, 109, 114});
  grid.SetStoredProperty("Options", IdentifierSet{{"goRangeSelect", "goVertLine", "goHorzLine",
                                                   "goFixedHorzLine", "goFixedVertLine"}});
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.RowCount(), 8);
  // FixedRows keeps its default of 1 while FixedCols is 0, so the current and anchor cells start
  // at column 0, row 1.
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.CurrentCell(), (GridCell{0, 1}));
  EXPECT_EQ(grid.AnchorCell(), (GridCell{0, 1}));
  EXPECT_EQ(grid.CellRect(0, 0), QRect(2, 2, 69, 24));
  // Cells advance by their size plus 1: column 1 starts at 2 + 69 + 1 and row 1 at 2 + 24 + 1.
  EXPECT_EQ(grid.CellRect(1, 1), QRect(2 + 70, 2 + 25, 109, 24));
  // Column 2 starts at 2 + 70 + 110 = 182 and row 7 at 2 + 7 × 25 = 177.
  EXPECT_EQ(grid.CellRect(2, 7), QRect(2 + 180, 2 + 175, 114, 24));
}

TEST(GridSettings, DefaultsBeforeAnyStoredSetting) {
  TStringGrid grid;
  EXPECT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.FixedCols(), 1);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.CurrentCell(), (GridCell{1, 1}));
  // Column 0 has the default width of 64, so column 1 starts at 2 + 64 + 1.
  EXPECT_EQ(grid.CellRect(1, 1), QRect(2 + 65, 2 + 25, 64, 24));
  EXPECT_EQ(grid.focusPolicy(), Qt::StrongFocus);
}

}  // namespace
}  // namespace race
