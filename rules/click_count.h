#pragma once
// Which press of a double-click a mouse press is, counted as desktops count: a press of the
// same button sooner than the double-click time after the one before, and within its reach
// along each axis, is that double-click's second; after a pair the count starts again, so a
// third quick press is a first one again. Both editions count their presses on the grid here.
//
// Example, 400 ms and 5 pixels: presses at 0, 100 and 200 ms on one spot count 1, 2, 1; at 0
// and 400 ms, or 6 pixels apart, 1 and 1.

#include <optional>

namespace race {

struct DoubleClickSpan {
  double time_ms;
  double reach;  // pixels along each axis
};

// Where the desktop sets none, as the toolkit and GTK have it; the page, which cannot read the
// desktop's, always counts with these.
inline constexpr DoubleClickSpan kDefaultDoubleClick{400, 5};

struct MousePress {
  double time_ms;  // the event's own time stamp
  double x;
  double y;
  int button;
};

class ClickCount {
 public:
  explicit ClickCount(DoubleClickSpan span = kDefaultDoubleClick) : span_(span) {}
  void SetSpan(DoubleClickSpan span) { span_ = span; }

  // 1 for a first press, 2 for the second of a double-click.
  int Press(const MousePress& press);

 private:
  bool IsSecond(const MousePress& press) const;

  DoubleClickSpan span_;
  std::optional<MousePress> last_;
  int count_ = 0;
};

}  // namespace race
