#pragma once
// The calculator's result grid as its rules see it: 3 columns x 8 rows under one header row.

#include "rules/grid_selection.h"

namespace race {

inline GridSelection ResultGridSelection() {
  GridSelection selection;
  selection.Reshape(3, 8, 0, 1);
  return selection;
}

}  // namespace race
