#include "rules/application_title.h"

#include <gtest/gtest.h>

namespace race {
namespace {

TEST(ApplicationTitleTest, NameAfterLastSeparatorCutAtFirstDotRestInLowerCase) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"/opt/Work/RACE.EXE", "Race"},
      {"/opt/Work/race.calc.exe", "race"},  // cut at the first ".", not the last
      {"/usr/local/bin/race", "race"},      // no "." at all
      {"RACE.EXE", "Race"},                 // no separator: the whole text
      {"Calc", "Calc"},
      {"/opt/Work.Dir/McAfee", "Mcafee"},  // a "." in a folder name does not count
      {"/opt/Work/.hidden", ""},           // a leading "." leaves nothing
      {"/opt/Work/", ""},
      {"", ""},
      {"/opt/rACE", "race"},            // the first character keeps its case
      {"/opt/ÀÉÎÕÜ×Þ.exe", "Àéîõü×þ"},  // Latin-1 letters, "×" has no lower case
      {"/opt/РАСЧЁТ.exe", "Расчёт"},    // Cyrillic, Ё from the U+0400 block
      {"/opt/ЯЂЏ", "Яђџ"},
      {"/opt/ЖΩ", "ЖΩ"},  // Greek is in neither code page
      {"/opt/A\xFF"
       "B",
       "A\xFF"
       "b"},                // a byte that is not UTF-8 is kept
      {"/opt/A€B", "A€b"},  // a three-byte character is kept
  };
  for (const auto& c : cases)
    EXPECT_EQ(ApplicationTitle(c.path), c.title) << c.path;
}

// A folder's address, served by its index page, names no file: the program's own name, not
// the empty title that the rule gives there.
TEST(PageTitleTest, AFileNameByTheRuleAFolderThePrograms) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"/srv/www/race.html", "race"},
      {"/C:/Work/RACE.HTML", "Race"},
      {"/srv/www/index.html", "index"},
      {"/srv/www/Calc", "Calc"},
      {"/srv/www/", "race"},
      {"/", "race"},
      {"", "race"},
      {"/srv/www/.hidden", ""},  // a file, if a nameless one
  };
  for (const auto& c : cases)
    EXPECT_EQ(PageTitle(c.path), c.title) << c.path;
}

}  // namespace
}  // namespace race
