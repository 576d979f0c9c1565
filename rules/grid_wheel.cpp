/*
 * Adds wheel units to a kept remainder and spends each whole notch on one Navigate move of a row.
 */
#include "rules/grid_wheel.h"

namespace race {

bool GridWheel::Turn(GridSelection& selection, double units) {
  remainder_ += units;
  bool moved = false;
  // A move refused at the edge still uses up its notch.
  for (; remainder_ >= kWheelNotch; remainder_ -= kWheelNotch)
    moved |= selection.Navigate(GridKey::kUp, false, false);
  for (; remainder_ <= -kWheelNotch; remainder_ += kWheelNotch)
    moved |= selection.Navigate(GridKey::kDown, false, false);
  return moved;
}

}  // namespace race
