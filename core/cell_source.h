#pragma once
// A table of cell texts as a grid shows it, and the viewer that hears of its writes. The grid
// owns no texts: it reads every cell it paints or reads aloud from its source, so what is
// drawn and what a screen reader hears cannot disagree.
//
// Cells are (column, row), both counted from 0, column first.

#include <string_view>

namespace race {

// Whoever shows the table hears of every single cell write, in the order of the writes.
class TCellViewer {
 public:
  virtual void CellChanged(int column, int row) = 0;

 protected:
  ~TCellViewer() = default;
};

class TCellSource {
 public:
  virtual int ColCount() const = 0;
  virtual int RowCount() const = 0;
  // The text of a cell inside ColCount() × RowCount(), valid until the cell's next write.
  virtual std::string_view Cell(int column, int row) const = 0;

 protected:
  ~TCellSource() = default;
};

}  // namespace race
