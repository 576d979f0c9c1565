// The letter of a key by its key code where no X11 keymap can be read (the offscreen platform
// here, Wayland in use): the key's place in the US layout, whatever the event's text says.

#include "components/keyboard/latin_letter.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QString>

namespace race {
namespace {

TEST(LatinLetterOfKeyTest, TheKeysPlaceInTheUsLayout) {
  const struct {
    quint32 code;  // XKB key code: the evdev code + 8
    const char* text;
    char letter;
  } cases[] = {
      {27, "к", 'R'},  // the R key under a Russian layout
      {54, "с", 'C'}, {38, "ф", 'A'}, {58, "m", 'M'}, {10, "1", 0},  // a digit key has no letter
      {36, "\r", 0},  {0, "к", 0},  // an event synthesized without a key code
  };
  for (const auto& c : cases) {
    const QKeyEvent key(QEvent::KeyPress, 0, Qt::AltModifier, c.code, 0, 0,
                        QString::fromUtf8(c.text));
    EXPECT_EQ(LatinLetterOfKey(key), c.letter) << "key code " << c.code;
  }
}

}  // namespace
}  // namespace race
