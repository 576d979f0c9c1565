#pragma once
// The notice that a modal box is taking the mouse away: a control in the middle of a mouse
// gesture (a grid's drag) ends it at once, as if the button had been released where it is.

#include <QEvent>

namespace race {

QEvent::Type CancelModeEvent();

// Sends the notice to every widget of the application.
void CancelModes();

}  // namespace race
