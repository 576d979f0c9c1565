#pragma once
// Where the cells of the result grid lie, from the main window's stored layout: a 2-pixel
// edge, then columns of 69, 109 and 114 pixels and rows of 24, each followed by a 1-pixel line.

#include <QPoint>

namespace race {

// The middle of a cell, in the grid's own pixels.
inline QPoint CellCentre(int column, int row) {
  static constexpr int kColumnMiddles[] = {34, 124, 236};
  return {2 + kColumnMiddles[column], 2 + 25 * row + 12};
}

}  // namespace race
