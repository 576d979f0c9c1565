#include "rules/selected_text.h"

#include "core/radius_table.h"
#include "tests/rules/result_grid_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace race {
namespace {

// A table smaller than the grid that shows it: 2 columns x 2 rows.
class TwoByTwo final : public TCellSource {
 public:
  int ColCount() const override { return 2; }
  int RowCount() const override { return 2; }
  std::string_view Cell(int column, int row) const override {
    return texts_[static_cast<std::size_t>(row * 2 + column)];
  }

 private:
  std::vector<std::string> texts_{"a", "b", "c", "d"};
};

// The bounds of the copied range come from both ends, whichever way the range was spanned.
TEST(SelectedTextTest, TheRangeAsTabSeparatedLines) {
  TRadiusTable table;
  table.SetHeaders();
  table.Calculate("1");
  GridSelection selection = ResultGridSelection();
  selection.Press({2, 3});
  selection.Navigate(GridKey::kLeft, false, true);
  selection.Navigate(GridKey::kUp, false, true);
  EXPECT_EQ(SelectedText(selection, &table),
            "3.0014087480217\t4.0014087480217\n3.16056369111359\t4.16056369111359\n");
  selection.Press({0, 7});
  EXPECT_EQ(SelectedText(selection, &table), "27\n");
}

TEST(SelectedTextTest, CellsTheTableDoesNotHaveAreEmpty) {
  TwoByTwo table;
  GridSelection selection;
  selection.Reshape(3, 3, 0, 0);
  selection.Press({2, 2});
  selection.MoveAnchor({0, 1});
  EXPECT_EQ(SelectedText(selection, &table), "c\td\t\n\t\t\n");
  EXPECT_EQ(SelectedText(selection, nullptr), "\t\t\n\t\t\n");
}

}  // namespace
}  // namespace race
