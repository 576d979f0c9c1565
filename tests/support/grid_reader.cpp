/*
 * Reads every cell's accessible name from the result grid into a row-major table, and holds the
 * table the grid should show after the diameter 1. ReadGrid goes from the widget's accessible
 * interface to its table interface and then asks cell by cell, so a missing table or cell shows up
 * as a failure or a marker text rather than a crash.
 */
#include "tests/support/grid_reader.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

namespace race {

GridTexts ReadGrid(QWidget* grid) {
  GridTexts texts;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
  EXPECT_NE(table, nullptr);
  QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
  EXPECT_NE(cells, nullptr);
  if (cells == nullptr) return texts;
  // Rows 0 to 7 and columns 0 to 2 match GridTexts, the header row being row 0; cellAt takes the
  // row first.
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 3; ++column) {
      QAccessibleInterface* cell = cells->cellAt(row, column);
      texts[row][column] =
          cell ? cell->text(QAccessible::Name).toStdString() : std::string("(no cell)");
    }
  }
  return texts;
}

const GridTexts& GridOfOne() {
  // Built on the first call and kept for the run: row 0 holds the headers, rows 1 to 7 the numbers
  // 21 to 27 with their two values.
  static const GridTexts texts = {{
      {"N", "внутр.", "внешн."},
      {"21", "2.8422538049298", "3.8422538049298"},
      {"22", "3.0014087480217", "4.0014087480217"},
      {"23", "3.16056369111359", "4.16056369111359"},
      {"24", "3.31971863420549", "4.31971863420549"},
      {"25", "3.47887357729738", "4.47887357729738"},
      {"26", "3.63802852038928", "4.63802852038928"},
      {"27", "3.79718346348117", "4.79718346348117"},
  }};
  return texts;
}

}  // namespace race
