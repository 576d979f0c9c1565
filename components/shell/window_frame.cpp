/*
 * Reports the frame around one window on X11 by reading _NET_FRAME_EXTENTS through xcb; elsewhere
 * it uses the toolkit's frame margins. The constructor looks up the atom and installs the object
 * as a native event filter. A null connection_ then selects the toolkit path in every method. The
 * filter queues the changed callback whenever that property of this window changes.
 */
#include "components/shell/window_frame.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace race {
namespace {

// xcb replies are allocated by the library and released with free(); Reply owns one.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

constexpr char kExtentsName[] = "_NET_FRAME_EXTENTS";

}  // namespace

WindowFrame::WindowFrame(QWidget& window, std::function<void()> changed)
    : window_(window), changed_(std::move(changed)) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Without an X11 connection, connection_ stays null and the other methods use the toolkit.
  if (x11 == nullptr || x11->connection() == nullptr) return;
  connection_ = x11->connection();
  window_id_ = static_cast<std::uint32_t>(window_.winId());
  const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, std::strlen(kExtentsName), kExtentsName),
      nullptr));
  // Without the atom the frame cannot be read, so the X11 path is dropped.
  if (!atom) {
    connection_ = nullptr;
    return;
  }
  extents_atom_ = atom->atom;
  QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowFrame::~WindowFrame() {
  if (connection_ != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
}

QMargins WindowFrame::Margins() const {
  if (connection_ != nullptr) return ReportedMargins();
  const QWindow* handle = window_.windowHandle();
  return handle != nullptr ? handle->frameMargins() : QMargins();
}

void WindowFrame::ResizeClient(const QSize& size) {
  // The logical size times the device pixel ratio gives the server's pixels: 800x600 at ratio 2
  // sends 1600x1200. The mask names only width and height, so the position is left untouched.
  if (connection_ == nullptr) return window_.resize(size);
  const qreal ratio = window_.devicePixelRatioF();
  const std::uint32_t pixels[] = {static_cast<std::uint32_t>(qRound(size.width() * ratio)),
                                  static_cast<std::uint32_t>(qRound(size.height() * ratio))};
  xcb_configure_window(connection_, window_id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       pixels);
  // Flushing sends the request now instead of leaving it in xcb's buffer.
  xcb_flush(connection_);
}

QMargins WindowFrame::ReportedMargins() const {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window_id_, extents_atom_, XCB_ATOM_CARDINAL, 0, 4),
      nullptr));
  // Four 32-bit cardinals make 16 bytes; any other shape, or no property yet, counts as no frame.
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
    return QMargins();
  // left, right, top, bottom in the server's pixels
  const auto* edges = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  const qreal ratio = window_.devicePixelRatioF();
  const auto logical = [ratio](std::uint32_t pixels) { return qRound(pixels / ratio); };
  // QMargins takes left, top, right, bottom, so edges 2 and 1 trade places. Each is divided by the
  // ratio, so 30 server pixels at ratio 2 become 15.
  return QMargins(logical(edges[0]), logical(edges[2]), logical(edges[1]), logical(edges[3]));
}

bool WindowFrame::nativeEventFilter(const QByteArray& event_type, void* message, qintptr*) {
  if (event_type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit of response_type marks an event sent by another client, and masking it lets such
  // notices count as well.
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
  if (notify->window == window_id_ && notify->atom == extents_atom_) {
    // After the toolkit's own handling of the event, outside its event processing.
    QMetaObject::invokeMethod(&window_, changed_, Qt::QueuedConnection);
  }
  // The event is never consumed, so the toolkit still handles it.
  return false;
}

}  // namespace race
