#pragma once
// The result grid as the main window stores it (3 x 8, no fixed column, widths 69, 109, 114),
// shown in a window beside an edit field that can take the active control away from it, and
// bound to a real radius table with its header row written.

#include "components/controls/grid/string_grid.h"
#include "core/radius_table.h"
#include "tests/support/stored_grid_layout.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace race {

// The grid's stored properties and its table, as the main window has them once created.
inline void StoreAsTheResultGrid(TStringGrid* grid, TRadiusTable& table) {
  grid->setGeometry(0, 0, 320, 209);
  grid->SetStoredProperty("ColCount", std::int64_t{3});
  grid->SetStoredProperty("RowCount", std::int64_t{8});
  grid->SetStoredProperty("FixedCols", std::int64_t{0});
  grid->SetStoredProperty("ColWidths", QList<std::int64_t>{69, 109, 114});
  grid->SetTable(&table);
  table.SetViewer(grid);
  table.SetHeaders();
}

class ResultGridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(340, 260);
    edit_ = new QLineEdit(&window_);
    edit_->setGeometry(0, 230, 100, 21);
    grid_ = new TStringGrid(&window_);
    StoreAsTheResultGrid(grid_, table_);
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    edit_->setFocus();
  }

  TRadiusTable table_;
  QWidget window_;
  QLineEdit* edit_ = nullptr;
  TStringGrid* grid_ = nullptr;
};

}  // namespace race
