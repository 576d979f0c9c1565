#pragma once
// The wheel over the grid: whole notches move the current cell a row each, and the part of a
// notch that is left waits for the next turn, so that a touchpad's small steps add up. Turns
// of 60, 60 and -119 units move one row down the grid and leave -119 units.

#include "rules/grid_selection.h"

namespace race {

inline constexpr int kWheelNotch = 120;  // wheel units of one notch

class GridWheel {
 public:
  // `units`, positive away from the user, moves the current cell up. Returns whether it moved.
  bool Turn(GridSelection& selection, double units);

 private:
  double remainder_ = 0;
};

}  // namespace race
