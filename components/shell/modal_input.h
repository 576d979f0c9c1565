#pragma once
// What happens to input when a modal box opens: a mouse gesture in progress is ended first.
// The windows behind the box take no input while it is open (BlockedWindows), and the focus
// goes back where it was when it closes (FocusReturn).

namespace race {

// A pressed button or a dragging control must not act on a release that comes after the box:
// the mouse grab is released, pressed buttons come up, and every control hears the cancel
// notice (a grid ends its drag).
void CancelMouseMode();

}  // namespace race
