// The window's end: its components outlive its radius table, so whatever reads the grid while
// they go (a screen reader, whose queries come at any time) must find it let go of the table,
// not the table's freed texts. Under AddressSanitizer or valgrind a read of those texts is a
// use after free.
#include "components/controls/edit.h"
#include "components/controls/grid/string_grid.h"
#include "components/controls/label.h"
#include "tests/support/grid_reader.h"
#include "tests/ui/main_window_session.h"
#include "ui/unit1.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <optional>

namespace race {
namespace {

TEST(WindowTeardown, GridReadWhileTheComponentsGoFindsNoTable) {
  std::optional<GridTexts> read_in_teardown;
  bool grid_was_there = false;
  const int exit_code = RunMainWindow([&] {
    // Texts of 16 characters and more live on the heap, where a freed one is caught.
    Form1->Edit1->SetText(QStringLiteral("1"));
    Form1->BitBtn1Click(nullptr);
    ASSERT_EQ(ReadGrid()[3][1], "3.16056369111359");
    const QPointer<QWidget> grid = Form1->StringGrid1;
    // Label1 is the first component made, so the first to go, before the grid.
    QObject::connect(Form1->Label1, &QObject::destroyed,
                     [&read_in_teardown, &grid_was_there, grid] {
                       grid_was_there = !grid.isNull();
                       if (!grid_was_there) return;
                       read_in_teardown = ReadGrid(grid);
                     });
  });
  EXPECT_EQ(exit_code, 0);
  ASSERT_TRUE(grid_was_there) << "the grid went before Label1: hook a component made after it";
  ASSERT_TRUE(read_in_teardown.has_value());
  for (const auto& row : *read_in_teardown) {
    for (const std::string& text : row)
      EXPECT_EQ(text, "");
  }
}

}  // namespace
}  // namespace race
