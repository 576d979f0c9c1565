#include "rules/single_line_text.h"

#include <gtest/gtest.h>

namespace race {
namespace {

// As Chromium and Firefox paste into an <input type=text>.
TEST(SingleLineTextTest, LineBreaksAtTheEndGoTheOthersBecomeSpaces) {
  const struct {
    const char* text;
    const char* kept;
  } cases[] = {
      {"5.6845076098596\n", "5.6845076098596"},  // a copied cell
      {"21\t2.84\t3.84\r\n", "21\t2.84\t3.84"},  // a row, tabs kept
      {"1\t2\n3\t4\n", "1\t2 3\t4"},             // two rows
      {"1\n2", "1 2"},                           // never the number 12
      {"x\r\ny\rz", "x y z"},                    // CR LF, CR alone
      {"\r\n\r\nx\r\n\r\n", "  x"},              // each leading one a space
      {"x\n\ny", "x  y"},
      {"\n", ""},
      {"", ""},
      {"\xD0\xB2\n\xE2\x82\xAC", "\xD0\xB2 \xE2\x82\xAC"},  // UTF-8 around it
  };
  for (const auto& c : cases)
    EXPECT_EQ(SingleLineText(c.text), c.kept) << testing::PrintToString(std::string(c.text));
}

}  // namespace
}  // namespace race
