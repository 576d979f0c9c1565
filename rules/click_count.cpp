/*
 * Press stores each press as the last one and asks IsSecond whether it pairs with the press
 * before.
 */
#include "rules/click_count.h"

#include <cmath>

namespace race {

int ClickCount::Press(const MousePress& press) {
  // Only a first press can be followed by a second, so the press after a 2 counts 1 again.
  count_ = count_ == 1 && IsSecond(press) ? 2 : 1;
  last_ = press;
  return count_;
}

bool ClickCount::IsSecond(const MousePress& press) const {
  if (!last_ || press.button != last_->button) return false;
  const double elapsed = press.time_ms - last_->time_ms;
  // A press stamped earlier than the last never pairs. The time limit is strict, while the reach
  // is inclusive.
  return elapsed >= 0 && elapsed < span_.time_ms && std::abs(press.x - last_->x) <= span_.reach &&
         std::abs(press.y - last_->y) <= span_.reach;
}

}  // namespace race
