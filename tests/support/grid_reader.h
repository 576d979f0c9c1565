#pragma once
// The result grid read as a screen reader reads it: every cell's name through Qt's
// accessibility interfaces, not through the grid's own accessors, so that what a person hears
// is what the tests check.

#include <array>
#include <string>

class QWidget;

namespace race {

using GridTexts = std::array<std::array<std::string, 3>, 8>;  // [row][column]

// Every cell of a 3 x 8 grid; a failure when the grid offers no table, "(no cell)" for a cell
// it does not offer.
GridTexts ReadGrid(QWidget* grid);

// What the grid shows after the diameter "1" from empty; a function, so that the tables of
// cases in other files can copy it while they are initialized.
const GridTexts& GridOfOne();

}  // namespace race
