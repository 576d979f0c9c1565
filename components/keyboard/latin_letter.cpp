#include "components/keyboard/latin_letter.h"

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <memory>

namespace race {
namespace {

struct ContextUnref {
  void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct KeymapUnref {
  void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
using Context = std::unique_ptr<xkb_context, ContextUnref>;
using Keymap = std::unique_ptr<xkb_keymap, KeymapUnref>;

char AsLatinLetter(xkb_keysym_t keysym) {
  const std::uint32_t c = xkb_keysym_to_utf32(keysym);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c);
  return 0;
}

// The first group of `keymap` whose unshifted level of `code` is a Latin letter.
char LatinLetterIn(xkb_keymap* keymap, xkb_keycode_t code) {
  if (!keymap) return 0;
  const xkb_layout_index_t groups = xkb_keymap_num_layouts_for_key(keymap, code);
  for (xkb_layout_index_t group = 0; group < groups; ++group) {
    const xkb_keysym_t* keysyms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, code, group, 0, &keysyms);
    for (int i = 0; i < count; ++i) {
      if (const char letter = AsLatinLetter(keysyms[i])) return letter;
    }
  }
  return 0;
}

// Read anew each time: the user may switch layouts while the window is open, and the keys
// that ask are few.
Keymap LiveX11Keymap(xkb_context* context) {
  // Other platforms may answer for X11 too (offscreen does), without a connection to read.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return nullptr;
  if (!xkb_x11_setup_xkb_extension(
          connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
          XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
    return nullptr;
  }
  const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
  if (device < 0) return nullptr;
  return Keymap(
      xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

Keymap UsKeymap(xkb_context* context) {
  const xkb_rule_names us{"evdev", "pc105", "us", "", ""};
  return Keymap(xkb_keymap_new_from_names(context, &us, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

}  // namespace

char LatinLetterOfKey(const QKeyEvent& key) {
  // X11 and Wayland both give the XKB key code here (the evdev code + 8).
  const xkb_keycode_t code = key.nativeScanCode();
  if (code == 0) return 0;
  const Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
  if (!context) return 0;
  if (const char letter = LatinLetterIn(LiveX11Keymap(context.get()).get(), code)) return letter;
  return LatinLetterIn(UsKeymap(context.get()).get(), code);
}

char ShortcutLetterOf(const QKeyEvent& key) {
  if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) return static_cast<char>(key.key());
  return LatinLetterOfKey(key);
}

}  // namespace race
