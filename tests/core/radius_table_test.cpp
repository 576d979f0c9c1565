/*
 * Tests TRadiusTable, whose row 0 holds headers and whose rows 1 to 7 hold N from 21 to 27 with an
 * inner and outer radius for a diameter given as text. Calculate parses the text with the current
 * decimal mark, writes the result rows in order and tells the attached viewer of each changed
 * cell. Text that does not parse throws EConvertError with no cell changed. A row that leaves the
 * double range throws EOverflow, and that row and later ones keep their old texts. The expected
 * numbers fit inner = N*D/(2π) - D/2 and outer = inner + D.
 */
#include "core/radius_table.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/float_unit.h"
#include "tests/core/decimal_mark_scope.h"

namespace race {
namespace {

using Row = std::array<std::string, 3>;
using Rows = std::vector<Row>;  // result rows 1..7

class RecordingViewer : public TCellViewer {
 public:
  // Keeps each notice as a (column, row) pair in call order, so tests can check both which cells
  // changed and in what order.
  void CellChanged(int column, int row) override { notices.emplace_back(column, row); }
  std::vector<std::pair<int, int>> notices;
};

class RadiusTableTest : public ::testing::Test {
 protected:
  // The viewer is attached after the headers are set, so the notice list starts empty and holds
  // only what later calls report.
  RadiusTableTest() {
    table.SetHeaders();
    table.SetViewer(&viewer);
  }

  Rows ResultRows() const {
    Rows rows;
    for (int row = 1; row < TRadiusTable::kRowCount; ++row) {
      rows.push_back({std::string(table.Cell(0, row)), std::string(table.Cell(1, row)),
                      std::string(table.Cell(2, row))});
    }
    return rows;
  }
  // Every cell of rows first..last, row by row, column by column.
  static std::vector<std::pair<int, int>> CellsOfRows(int first, int last) {
    std::vector<std::pair<int, int>> cells;
    for (int row = first; row <= last; ++row) {
      for (int column = 0; column < 3; ++column)
        cells.emplace_back(column, row);
    }
    return cells;
  }

  TRadiusTable table;
  RecordingViewer viewer;
};

const Rows kRowsForOne = {
    {"21", "2.8422538049298", "3.8422538049298"},   {"22", "3.0014087480217", "4.0014087480217"},
    {"23", "3.16056369111359", "4.16056369111359"}, {"24", "3.31971863420549", "4.31971863420549"},
    {"25", "3.47887357729738", "4.47887357729738"}, {"26", "3.63802852038928", "4.63802852038928"},
    {"27", "3.79718346348117", "4.79718346348117"},
};

TEST_F(RadiusTableTest, HeadersAndEmptyResultsBeforeAnyCalculation) {
  EXPECT_EQ(table.Cell(0, 0), "N");
  EXPECT_EQ(table.Cell(1, 0), "внутр.");
  EXPECT_EQ(table.Cell(2, 0), "внешн.");
  EXPECT_EQ(ResultRows(), Rows(7, Row{}));
}

TEST_F(RadiusTableTest, WorkedTableForOneNotifiedCellByCell) {
  table.Calculate("1");
  EXPECT_EQ(ResultRows(), kRowsForOne);
  // One notice per cell, row by row and left to right, 21 in all. The repeated run shows that a
  // second calculation gives the same texts.
  EXPECT_EQ(viewer.notices, CellsOfRows(1, 7));
  table.Calculate("1");
  EXPECT_EQ(ResultRows(), kRowsForOne);
}

TEST_F(RadiusTableTest, NegativeDiameterMirrorsTheRadii) {
  table.Calculate("-1");
  Rows expected = kRowsForOne;
  for (Row& row : expected)
    row = {row[0], "-" + row[1], "-" + row[2]};
  EXPECT_EQ(ResultRows(), expected);
}

// The extended intermediates show: double arithmetic would print ...952 and ...451.
TEST_F(RadiusTableTest, RowsThatShowTheExtendedIntermediates) {
  const struct {
    const char* text;
    int row;
    Row cells;
  } cases[] = {
      {"2.5", 2, {"22", "7.50352187005424", "10.0035218700542"}},
      {"7", 3, {"23", "22.1239458377951", "29.1239458377951"}},
      {"0.25", 1, {"21", "0.71056345123245", "0.96056345123245"}},
      {"0", 4, {"24", "0", "0"}},
      {"-0", 7, {"27", "0", "0"}},
  };
  for (const auto& c : cases) {
    // The table is reused, and each case checks only its own row, which every run rewrites; "-0"
    // is expected to print as plain 0.
    table.Calculate(c.text);
    EXPECT_EQ(ResultRows()[static_cast<std::size_t>(c.row - 1)], c.cells) << c.text;
  }
}

TEST_F(RadiusTableTest, CommaAsDecimalMark) {
  DecimalMarkScope comma(',');
  table.Calculate("2,5");
  // The comma is used both for reading the input and for writing the results, and a point is then
  // rejected.
  EXPECT_EQ(ResultRows()[1], (Row{"22", "7,50352187005424", "10,0035218700542"}));
  EXPECT_THROW(table.Calculate("2.5"), EConvertError);
}

// Rows before the failing N hold their new texts; that row and the later ones keep the old.
TEST_F(RadiusTableTest, OverflowStopsAtTheFirstRowThatLeavesTheDoubleRange) {
  // Outer = D*(N/(2π)+1/2) is the largest value of row N, so the greatest D that fits is the
  // largest double divided by that factor. That is about 3.7474E307 for N = 27, which the first
  // two cases straddle, and about 4.6787E307 for N = 21, which the 4.678746449689988E307 cases lie
  // just past.
  const struct {
    const char* text;
    int first_failing_n;  // 0: every row fits; 21: nothing written
  } cases[] = {
      {"3.7473929203403513E307", 0},
      {"3.747392920340352E307", 27},
      {"4E307", 26},
      {"-4E307", 26},
      {"4.5E307", 22},
      {"4.678746449689988E307", 21},
      {"-4.678746449689988E307", 21},
      {"1E308", 21},
      {"1E309", 21},
      {"1E500", 21},
  };
  for (const auto& c : cases) {
    // Fills every row with the results for 1 and drops those notices, so rows the failing run
    // leaves unwritten can be seen to keep the old texts.
    table.Calculate("1");
    viewer.notices.clear();
    const int last_written_row =
        c.first_failing_n ? TRadiusTable::RowOfN(c.first_failing_n) - 1 : 7;
    if (c.first_failing_n) {
      try {
        table.Calculate(c.text);
        ADD_FAILURE() << c.text << ": no error";
      } catch (const EOverflow& e) {
        EXPECT_EQ(e.Message(), "Floating point overflow");
      }
    } else {
      table.Calculate(c.text);
    }
    EXPECT_EQ(viewer.notices, CellsOfRows(1, last_written_row)) << c.text;
    const Rows rows = ResultRows();
    for (int row = last_written_row + 1; row <= 7; ++row) {
      EXPECT_EQ(rows[static_cast<std::size_t>(row - 1)],
                kRowsForOne[static_cast<std::size_t>(row - 1)])
          << c.text << ", row " << row;
    }
  }
}

// For D = 4E307, row 25's outer radius is about 1.7915E308 and still fits, but row 26 would need
// about 1.855E308, so the throw comes there and row 26 stays empty.
TEST_F(RadiusTableTest, LastRowBeforeTheOverflowOfFourE307) {
  EXPECT_THROW(table.Calculate("4E307"), EOverflow);
  EXPECT_EQ(ResultRows()[4], (Row{"25", "1.39154943091895E308", "1.79154943091895E308"}));
  EXPECT_EQ(ResultRows()[5], Row{});
}

TEST_F(RadiusTableTest, NotANumberLeavesEveryCell) {
  table.Calculate("1");
  viewer.notices.clear();
  // Empty text, letters, a comma under the point mark and trailing text all fail, and the message
  // quotes the input as given.
  for (const char* text : {"", "abc", "1,5", " 1x "}) {
    try {
      table.Calculate(text);
      ADD_FAILURE() << '"' << text << "\": no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
  EXPECT_EQ(ResultRows(), kRowsForOne);
  EXPECT_TRUE(viewer.notices.empty());
}

TEST_F(RadiusTableTest, NextCalculationAfterAnOverflowIsNormal) {
  EXPECT_THROW(table.Calculate("1E500"), EOverflow);
  // Even after a throw, the float unit's control word is back to the default and no fault flags
  // are left set.
  EXPECT_EQ(FloatUnit::Current().Control(), DefaultFpuControl);
  EXPECT_EQ(FloatUnit::Current().Flags(), FaultFlags{});
  EXPECT_THROW(table.Calculate("4E307"), EOverflow);
  table.Calculate("1");
  EXPECT_EQ(ResultRows(), kRowsForOne);
}

TEST_F(RadiusTableTest, ClearResultsKeepsTheHeader) {
  table.Calculate("1");
  viewer.notices.clear();
  table.ClearResults();
  EXPECT_EQ(ResultRows(), Rows(7, Row{}));
  EXPECT_EQ(table.Cell(1, 0), "внутр.");
  EXPECT_EQ(viewer.notices, CellsOfRows(1, 7));
  table.Calculate("1");
  EXPECT_EQ(ResultRows(), kRowsForOne);
}

TEST(RaceRadiiTest, OuterIsTheStoredInnerPlusD) {
  const TRaceRadii radii = RaceRadii(1, 21);
  // The hex literal pins the exact double, so the test checks the rounding and not only the
  // printed digits; outer is then derived from that stored value.
  EXPECT_EQ(radii.inner, 0x1.6bcef9018d72bp+1);  // 2.8422538049298018414...
  EXPECT_EQ(radii.outer, radii.inner + 1);
  EXPECT_THROW(RaceRadii(1e308, 21), EOverflow);
}

}  // namespace
}  // namespace race
