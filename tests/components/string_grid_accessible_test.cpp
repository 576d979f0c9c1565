// What a screen reader reads of the grid through Qt's accessibility interfaces.
#include "tests/components/result_grid_fixture.h"

#include "tests/support/grid_reader.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <utility>
#include <vector>

namespace race {
namespace {

class GridAccessibility : public ResultGridFixture {
 protected:
  // Fetched anew on each call. The test compares a child's parent with this pointer, so the grid
  // must yield the same interface every time.
  QAccessibleInterface* Table() const { return QAccessible::queryAccessibleInterface(grid_); }
  QAccessibleTableInterface* Cells() const { return Table()->tableInterface(); }
};

// Children are numbered row by row over 3 columns, so index 7 is row 7 / 3 = 2, column 7 % 3 = 1.
// Indexes 0 to 2 form header row 0 and must be column headers.
TEST_F(GridAccessibility, IsATableOfTwentyFourCells) {
  QAccessibleInterface* table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  ASSERT_NE(Cells(), nullptr);
  EXPECT_EQ(Cells()->columnCount(), 3);
  EXPECT_EQ(Cells()->rowCount(), 8);
  EXPECT_EQ(table->childCount(), 24);
  for (int index = 0; index < 24; ++index) {
    QAccessibleInterface* cell = table->child(index);
    ASSERT_NE(cell, nullptr) << index;
    EXPECT_EQ(table->indexOfChild(cell), index);
    EXPECT_EQ(cell->parent(), table);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), index / 3);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), index % 3);
    EXPECT_EQ(cell->role(), index < 3 ? QAccessible::ColumnHeader : QAccessible::Cell);
  }
}

TEST_F(GridAccessibility, ReadsEveryCellAfterACalculation) {
  table_.Calculate("1");
  const GridTexts seen = ReadGrid(grid_);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 3; ++column) {
      EXPECT_EQ(seen[row][column], GridOfOne()[row][column]) << "cell " << column << ", " << row;
    }
  }
  // The description of column 1 is the text written into its header cell.
  EXPECT_EQ(Cells()->columnDescription(1).toStdString(), "внутр.");
}

TEST_F(GridAccessibility, ReadsTheCurrentCellAndTheSelection) {
  grid_->setFocus();
  QTest::keyClick(grid_, Qt::Key_Right);
  QTest::keyClick(grid_, Qt::Key_Down, Qt::ShiftModifier);  // current (1, 2), anchor (1, 1)

  QAccessibleInterface* focused = Table()->focusChild();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->tableCellInterface()->columnIndex(), 1);
  EXPECT_EQ(focused->tableCellInterface()->rowIndex(), 2);
  EXPECT_TRUE(focused->state().focused);

  std::vector<std::pair<int, int>> selected;
  // Pairs are collected as (column, row). The expected order is (1, 1) then (1, 2), so
  // selectedCells must list the range from top to bottom.
  for (QAccessibleInterface* cell : Cells()->selectedCells()) {
    selected.emplace_back(cell->tableCellInterface()->columnIndex(),
                          cell->tableCellInterface()->rowIndex());
    EXPECT_TRUE(cell->state().selected);
  }
  EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
  // cellAt takes the row first, so this is column 1's header cell, which lies inside the selected
  // column.
  EXPECT_FALSE(Cells()->cellAt(0, 1)->state().selected) << "the header is never selected";

  edit_->setFocus();
  // Once the edit field holds the focus, the table reports no focused cell.
  EXPECT_EQ(Table()->focusChild(), nullptr);
}

TEST_F(GridAccessibility, CellRectanglesAndHitTestsAgree) {
  QAccessibleInterface* cell = Cells()->cellAt(4, 2);
  // Row 4, column 2. Each column takes its width plus a one-pixel line, so x is 2 + (69 + 1) +
  // (109 + 1) = 2 + 180. Each row takes 24 pixels plus a line, so y is 2 + 4 × 25 = 2 + 100. The
  // cell itself is 114 by 24.
  const QRect expected(grid_->mapToGlobal(QPoint(2 + 180, 2 + 100)), QSize(114, 24));
  EXPECT_EQ(cell->rect(), expected);
  // Hit-testing the centre of that rectangle, in global coordinates, must return the same cell
  // interface.
  EXPECT_EQ(Table()->childAt(expected.center().x(), expected.center().y()), cell);
}

}  // namespace
}  // namespace race
