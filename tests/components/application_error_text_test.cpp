/*
 * Checks that ApplicationErrorText writes two CR LF-ended lines. The first gives the class and the
 * module, with the offset as eight upper-case hex digits. The second gives the message with a full
 * stop added, unless the message is empty or already ends in one.
 */
#include "components/shell/application_error_text.h"

#include <gtest/gtest.h>

namespace race {
namespace {

TEST(ApplicationErrorTextTest, ClassModuleOffsetAndMessageWithItsOwnStop) {
  const struct {
    const char* class_name;
    std::uint32_t offset;
    const char* message;
    const char* text;
  } cases[] = {
      {"std::runtime_error", 0x1A2F0, "disk full",
       "Exception std::runtime_error in module race at 0001A2F0.\r\ndisk full.\r\n"},
      {"Exception", 0xDEADBEEF, "Resource TForm1 not found",
       "Exception Exception in module race at DEADBEEF.\r\nResource TForm1 not found.\r\n"},
      {"int", 0, "", "Exception int in module race at 00000000.\r\n\r\n"},
      {"std::logic_error", 7, "done.",
       "Exception std::logic_error in module race at 00000007.\r\ndone.\r\n"},
      // Unlike the error box, only a final "." keeps the stop away.
      {"std::logic_error", 7, "Stop!",
       "Exception std::logic_error in module race at 00000007.\r\nStop!.\r\n"},
  };
  // Each message is streamed on failure so a failing row can be told apart, though the empty one
  // shows as nothing.
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationErrorText(c.class_name, "race", c.offset, c.message), c.text) << c.message;
  }
}

}  // namespace
}  // namespace race
