#pragma once
// A press on the grid and the drag that follows it, as both editions have them: the editions
// say where the pointer is, in cells, and run a timer of kDragIntervalMs while Beyond says so;
// which cells the selection spans is decided here.
//
// A place counts along each axis in the grid's columns and rows, fixed ones included: the
// column or row under the pointer, -1 before the first, the count after the last. Example, 3
// columns x 8 rows with one fixed row: the pointer over the header row above column 1 is
// (1, 0), above the grid (1, -1); both are beyond the result rows, so a drag there keeps the
// anchor's row and each tick of the timer moves it one row up.

#include "rules/grid_selection.h"

namespace race {

// The drag's timer: while the pointer is beyond the result cells, one cell a tick.
inline constexpr int kDragIntervalMs = 60;

struct GridPlace {
  int column;
  int row;
};

class GridDrag {
 public:
  // A press of the left button on `cell`; `click` is its count in a double-click
  // (rules/click_count.h). A first press on a result cell moves both ends there, with `shift`
  // the anchor only, and starts a drag; the second press of a double-click, and a press
  // elsewhere, change nothing. Returns whether anything moved.
  bool Press(GridSelection& selection, GridCell cell, bool shift, int click);
  bool Dragging() const { return dragging_; }
  void End() { dragging_ = false; }

  // The pointer at `place` during a drag: along an axis where it is over a result column or
  // row the anchor takes that column or row; along the others it keeps its own. Returns
  // whether anything moved.
  bool MoveTo(GridSelection& selection, GridPlace place) const;
  // One tick of the timer that runs while the pointer is Beyond the result cells: the anchor
  // moves one cell towards it along each such axis.
  bool Step(GridSelection& selection, GridPlace place) const;
  static bool Beyond(const GridSelection& selection, GridPlace place);

 private:
  bool dragging_ = false;
};

}  // namespace race
