#pragma once
// What a modal box does to the windows behind it. While it is open, input to every window that
// was visible when it opened is dropped (yet they are drawn as usual, not greyed); afterwards
// the window that was active is activated again with the focus on the control that had it.
// Before it opens, a mouse gesture in progress is ended.

#include <QPointer>
#include <QWidget>

#include <vector>

class QEvent;
class QObject;

namespace race {

// Remembers the active window and its focused control, and gives both back when it goes.
class FocusReturn {
 public:
  FocusReturn();
  ~FocusReturn();
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

// The windows whose input is dropped. A box opened from inside another adds its own windows
// for as long as it is open, then the outer box's set holds again.
class BlockedWindows {
 public:
  // Blocks every visible, enabled top-level window for its lifetime.
  class Scope {
   public:
    explicit Scope(BlockedWindows& blocked);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    BlockedWindows& blocked_;
    std::vector<QPointer<QWidget>> outer_;
  };

  // Whether `event` is input to a blocked window.
  bool Blocks(const QObject* receiver, const QEvent& event) const;

 private:
  std::vector<QPointer<QWidget>> windows_;
};

// A pressed button or a dragging control must not act on a release that comes after the box:
// the mouse grab is released, pressed buttons come up, and every control hears the cancel
// notice (a grid ends its drag).
void CancelMouseMode();

}  // namespace race
