// The letter of a key read from the live keymap of a real X server, run on Qt's X11 platform
// by latin_letter_under_xvfb.sh. Each layout is set by setxkbmap while this process holds its
// connection, so the server keeps it; the letter is read anew for every key.

#include "components/keyboard/latin_letter.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>

namespace race {
namespace {

TEST(LatinLetterOfLiveKeymapTest, TheFirstGroupWithALetterElseTheUsLayout) {
  ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
  const struct {
    const char* layout;
    quint32 code;  // XKB key code: the evdev code + 8
    char letter;
  } cases[] = {
      {"fr", 24, 'A'},                    // the live keymap's own letter, where the US layout has Q
      {"de", 29, 'Z'},                    // and Y
      {"ru,fr", 24, 'A'},                 // from the second group, the first being Cyrillic
      {"ru", 27, 'R'},                    // no Latin group at all: the US layout's
      {"ru", 54, 'C'},    {"ru", 10, 0},  // a digit key has no letter in either
  };
  for (const auto& c : cases) {
    ASSERT_EQ(QProcess::execute("setxkbmap", {QString::fromLatin1(c.layout)}), 0) << c.layout;
    const QKeyEvent key(QEvent::KeyPress, 0, Qt::AltModifier, c.code, 0, 0);
    EXPECT_EQ(LatinLetterOfKey(key), c.letter) << c.layout << ", key code " << c.code;
  }
}

}  // namespace
}  // namespace race

int main(int argc, char** argv) {
  const QGuiApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
