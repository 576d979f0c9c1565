// The letter of a key read from the live keymap of a real X server, run on Qt's X11 platform
// by latin_letter_under_xvfb.sh. Each layout is set by setxkbmap while this process holds its
// connection, so the server keeps it and tells this process that the keymap changed; the
// letters follow once that notice has come in, as a key typed after the change comes after it.

#include "components/keyboard/latin_letter.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>

namespace race {
namespace {

// Counts the server's XKB notices of a new keymap (XkbNewKeyboardNotify 0, XkbMapNotify 1).
class KeymapNotices : public QAbstractNativeEventFilter {
 public:
  KeymapNotices() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    std::uint8_t first_event = 0;
    if (x11 && xkb_x11_setup_xkb_extension(
                   x11->connection(), XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                   XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &first_event, nullptr)) {
      xkb_event_ = first_event;
    }
    qGuiApp->installNativeEventFilter(this);
  }
  ~KeymapNotices() override { qGuiApp->removeNativeEventFilter(this); }

  int count = 0;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (type == "xcb_generic_event_t" && (event->response_type & 0x7F) == xkb_event_) {
      const std::uint8_t kind = reinterpret_cast<const std::uint8_t*>(event)[1];
      if (kind <= 1) ++count;
    }
    return false;
  }

 private:
  int xkb_event_ = -1;
};

TEST(LatinLetterOfLiveKeymapTest, TheFirstGroupWithALetterElseTheUsLayout) {
  ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
  KeymapNotices notices;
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
      {"us", 24, 'Q'},                    // and back
  };
  const char* layout = "";
  for (const auto& c : cases) {
    if (qstrcmp(layout, c.layout) != 0) {
      const int before = notices.count;
      ASSERT_EQ(QProcess::execute("setxkbmap", {QString::fromLatin1(c.layout)}), 0) << c.layout;
      ASSERT_TRUE(QTest::qWaitFor([&] { return notices.count > before; })) << c.layout;
      layout = c.layout;
    }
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
