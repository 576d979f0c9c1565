#pragma once
// A test window brought up as a person finds it: shown, then made the active window, which
// the focus and the dialog keys need; the offscreen platform activates it only when asked.

class QWidget;

namespace race {

// Shows `window`, activates it and waits until it is active; whether it became so.
[[nodiscard]] bool ShowActive(QWidget& window);

}  // namespace race
