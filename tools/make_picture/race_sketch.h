#pragma once
// The sketch at the left of the problem statement: part of a ball-bearing race with four
// balls packed in it, the circle through their centres dotted, the radius of the top ball,
// and two arrows from the race's centre side.

class QPainter;

namespace race {

// Draws into the strip x 25..155, y 14..166 of the 760 × 173 page.
void DrawRaceSketch(QPainter& page);

}  // namespace race
