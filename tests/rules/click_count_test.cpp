#include "rules/click_count.h"

#include <gtest/gtest.h>

#include <vector>

namespace race {
namespace {

// Presses at 400 ms and 5 pixels, the defaults; each row a series of presses and the count of
// each.
TEST(ClickCountTest, ASecondQuickNearPressOfTheSameButtonThenAFreshCount) {
  const struct {
    const char* what;
    std::vector<MousePress> presses;
    std::vector<int> counts;
  } cases[] = {
      {"three presses 100 ms apart", {{0, 0, 0, 0}, {100, 0, 0, 0}, {200, 0, 0, 0}}, {1, 2, 1}},
      {"four", {{0, 0, 0, 0}, {100, 0, 0, 0}, {200, 0, 0, 0}, {300, 0, 0, 0}}, {1, 2, 1, 2}},
      {"the last moment", {{0, 0, 0, 0}, {399.5, 0, 0, 0}}, {1, 2}},
      {"too late", {{0, 0, 0, 0}, {400, 0, 0, 0}}, {1, 1}},
      {"at the reach", {{0, 10, 10, 0}, {100, 15, 5, 0}}, {1, 2}},
      {"beyond it", {{0, 10, 10, 0}, {100, 16, 10, 0}}, {1, 1}},
      {"another button", {{0, 0, 0, 0}, {100, 0, 0, 2}, {200, 0, 0, 2}}, {1, 1, 2}},
      {"a clock that went back", {{1000, 0, 0, 0}, {900, 0, 0, 0}}, {1, 1}},
  };
  for (const auto& c : cases) {
    ClickCount count;
    std::vector<int> counts;
    for (const MousePress& press : c.presses)
      counts.push_back(count.Press(press));
    EXPECT_EQ(counts, c.counts) << c.what;
  }
}

// The desktop's own settings, where it has them.
TEST(ClickCountTest, TheSpanGiven) {
  ClickCount count({700, 1});
  EXPECT_EQ(count.Press({0, 0, 0, 0}), 1);
  EXPECT_EQ(count.Press({600, 1, 1, 0}), 2);
  count.SetSpan({200, 1});
  EXPECT_EQ(count.Press({1000, 0, 0, 0}), 1);
  EXPECT_EQ(count.Press({1300, 0, 0, 0}), 1);
}

}  // namespace
}  // namespace race
