// The task's stored text read two ways: as blocks of lines for the picture, and as the text a
// screen reader speaks.
#include "ui/task_statement.h"

#include <gtest/gtest.h>

namespace race {
namespace {

TEST(TaskStatement, BlocksAreTheLinesBetweenBlankLines) {
  const struct {
    const char* name;
    const char* stored;
    QList<QStringList> blocks;
    const char* spoken;
  } cases[] = {
      {"paragraph and formulas",
       "Find *N*\nballs of *D*,\n\n*DN*.\n\n*N* = 21\n",
       {{"Find *N*", "balls of *D*,"}, {"*DN*."}, {"*N* = 21"}},
       "Find N balls of D,\nDN.\nN = 21"},
      {"blank lines around and between, line ends of another system",
       "\r\n\r\nA\r\nB\r\n \r\n\r\nC\r\n\r\n",
       {{"A", "B"}, {"C"}},
       "A B\nC"},
      {"no final line end", "A", {{"A"}}, "A"},
      {"nothing", "\n\n", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString stored = QString::fromUtf8(c.stored);
    EXPECT_EQ(TaskBlocks(stored), c.blocks);
    EXPECT_EQ(SpokenTask(stored).toStdString(), c.spoken);
  }
}

}  // namespace
}  // namespace race
