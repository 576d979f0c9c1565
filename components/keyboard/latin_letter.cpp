#include "components/keyboard/latin_letter.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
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

// The kinds of XKB event that say the keymap changed, as the XKB protocol numbers them (xcb's
// own header for them is no C++).
constexpr std::uint8_t kNewKeyboardNotify = 0;
constexpr std::uint8_t kMapNotify = 1;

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

// The keymaps that the letters are read from, kept by the application between keys: the US
// layout compiled once, and the live X keymap read once and again only after the server has
// said that it changed (XKB's new-keyboard and map notices, which the toolkit's own connection
// asks for; a switch of group changes no keymap). A key costs two table look-ups then.
class Keymaps : public QObject, public QAbstractNativeEventFilter {
 public:
  static Keymaps& Of(QCoreApplication& application) {
    auto* keymaps = application.findChild<Keymaps*>(kName, Qt::FindDirectChildrenOnly);
    return keymaps ? *keymaps : *new Keymaps(application);
  }

  xkb_keymap* Live() {
    if (stale_) {
      live_ = ReadLive();
      stale_ = false;
    }
    return live_.get();
  }

  xkb_keymap* Us() {
    if (!us_ && context_) {
      const xkb_rule_names us{"evdev", "pc105", "us", "", ""};
      us_.reset(xkb_keymap_new_from_names(context_.get(), &us, XKB_KEYMAP_COMPILE_NO_FLAGS));
    }
    return us_.get();
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (xkb_event_ < 0 || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != xkb_event_) return false;
    // Every XKB event carries its own kind in the byte after the response type.
    const std::uint8_t kind = reinterpret_cast<const std::uint8_t*>(event)[1];
    if (kind == kNewKeyboardNotify || kind == kMapNotify) stale_ = true;
    return false;
  }

 private:
  static constexpr const char* kName = "race-keymaps";

  explicit Keymaps(QCoreApplication& application)
      : QObject(&application), context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    setObjectName(QLatin1String(kName));
    application.installNativeEventFilter(this);
  }

  Keymap ReadLive() {
    // Other platforms may answer for X11 too (offscreen does), without a connection to read.
    if (!context_ || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return nullptr;
    std::uint8_t first_event = 0;
    if (!xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &first_event, nullptr)) {
      return nullptr;
    }
    xkb_event_ = first_event;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0) return nullptr;
    return Keymap(xkb_x11_keymap_new_from_device(context_.get(), connection, device,
                                                 XKB_KEYMAP_COMPILE_NO_FLAGS));
  }

  Context context_;
  Keymap us_;
  Keymap live_;
  bool stale_ = true;
  int xkb_event_ = -1;  // the first event number of XKB on the connection, once known
};

}  // namespace

char LatinLetterOfKey(const QKeyEvent& key) {
  // X11 and Wayland both give the XKB key code here (the evdev code + 8).
  const xkb_keycode_t code = key.nativeScanCode();
  if (code == 0 || !QCoreApplication::instance()) return 0;
  Keymaps& keymaps = Keymaps::Of(*QCoreApplication::instance());
  if (const char letter = LatinLetterIn(keymaps.Live(), code)) return letter;
  return LatinLetterIn(keymaps.Us(), code);
}

char ShortcutLetterOf(const QKeyEvent& key) {
  if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) return static_cast<char>(key.key());
  return LatinLetterOfKey(key);
}

}  // namespace race
