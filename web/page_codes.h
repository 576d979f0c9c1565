#pragma once
// The numbers that cross from the binding into the page, named: a cell's state, a dialog
// key's answer, and the rules' constants that the page acts on itself (the drag's timer).
// The page reads them once, as JSON, and compares what the binding returns with these names
// only:
//
//   {"CellState":{"kPlain":0,"kSelected":1,"kCurrent":2},"DialogAction":{"kNone":0,...},
//    "Grid":{"kDragIntervalMs":60}}
//
// The text is written by the compiler from the enums themselves, so it costs the page no code.

namespace race {

const char* PageCodesJson();

}  // namespace race
