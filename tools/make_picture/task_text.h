#pragma once
// The task at the right of the problem statement, in Russian, as resources/task_text.txt
// keeps it: four justified lines of text with the quantities in italics, the length of the
// pitch circle on a line of its own, the range of N under it; and the green wavy underline of
// the fourth line's second half.

class QPainter;

namespace race {

// Draws into the strip x 186..751, y 6..149 of the 760 × 173 page. Throws std::runtime_error
// when the serif typeface is missing, rather than drawing the page in another, and when the
// task's text cannot be read.
void DrawTaskText(QPainter& page);

}  // namespace race
