#pragma once
// WindowFrame: the frame that the window manager puts around one top-level window, title bar
// included, as margins around its client area. On X11 it is the window manager's own report
// (_NET_FRAME_EXTENTS), read from the server whenever asked and watched for changes: a window
// manager adds it only after the window is mapped, and one started later, or a new theme,
// changes it while the program runs. The toolkit's own copy is refreshed only when the window
// is moved or resized, so it is not used there. Elsewhere the toolkit's frame is what there is.

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QSize>

#include <cstdint>
#include <functional>

class QWidget;
struct xcb_connection_t;

namespace race {

class WindowFrame : public QAbstractNativeEventFilter {
 public:
  // `window` has its native window and outlives this. `changed` runs from the loop after each
  // report of a new frame.
  WindowFrame(QWidget& window, std::function<void()> changed);
  ~WindowFrame() override;
  WindowFrame(const WindowFrame&) = delete;
  WindowFrame& operator=(const WindowFrame&) = delete;

  // The frame as it is now; no margins where there is no frame.
  QMargins Margins() const;
  // Gives the client area `size` and leaves the frame where it is. On X11 the request carries
  // no position: the toolkit's own would send the client's last known place, which is not yet
  // where the window manager is putting it while it adds the frame.
  void ResizeClient(const QSize& size);

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  QMargins ReportedMargins() const;

  QWidget& window_;
  std::function<void()> changed_;
  xcb_connection_t* connection_ = nullptr;  // on X11 only
  std::uint32_t window_id_ = 0;
  std::uint32_t extents_atom_ = 0;
};

}  // namespace race
