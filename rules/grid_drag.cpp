/*
 * Turns pointer places into anchor moves on a GridSelection. Press decides whether a drag starts,
 * MoveTo and Step move the anchor only while dragging_ holds, and Beyond tells the editions when
 * to run the timer. Each axis is judged alone by StepTowards against the result range.
 */
#include "rules/grid_drag.h"

namespace race {
namespace {

// -1 before the result range [first, last], 1 after it, 0 inside.
int StepTowards(int place, int first, int last) {
  if (place < first) return -1;
  return place > last ? 1 : 0;
}

int ColumnStep(const GridSelection& selection, GridPlace place) {
  return StepTowards(place.column, selection.FirstColumn(), selection.LastColumn());
}

int RowStep(const GridSelection& selection, GridPlace place) {
  return StepTowards(place.row, selection.FirstRow(), selection.LastRow());
}

}  // namespace

bool GridDrag::Press(GridSelection& selection, GridCell cell, bool shift, int click) {
  // A press that starts no drag also ends any drag under way.
  dragging_ = click == 1 && selection.IsResultCell(cell);
  if (!dragging_) return false;
  return shift ? selection.MoveAnchor(cell) : selection.Press(cell);
}

bool GridDrag::MoveTo(GridSelection& selection, GridPlace place) const {
  if (!dragging_) return false;
  GridCell target = selection.Anchor();
  // Example, result columns 0..2 and rows 1..7, anchor (0, 3), pointer (2, -1): column 2 is inside
  // and row -1 is before, so the target is (2, 3).
  if (ColumnStep(selection, place) == 0) target.column = place.column;
  if (RowStep(selection, place) == 0) target.row = place.row;
  return selection.MoveAnchor(target);
}

bool GridDrag::Step(GridSelection& selection, GridPlace place) const {
  if (!dragging_) return false;
  // Axes inside the range give 0 and stay put, and StepAnchor clamps the result to the range.
  return selection.StepAnchor(ColumnStep(selection, place), RowStep(selection, place));
}

bool GridDrag::Beyond(const GridSelection& selection, GridPlace place) {
  // Static, because it needs no drag state, so it answers whether or not a drag is on.
  return ColumnStep(selection, place) != 0 || RowStep(selection, place) != 0;
}

}  // namespace race
