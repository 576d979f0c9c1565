#pragma once
// The table of cell texts behind the result grid, and the calculation that fills it.
//
// 3 columns x 8 rows, (column, row) counted from 0, column first. Row 0 is the header row;
// row r (1..7) holds N = r + 20: column 0 N itself, column 1 the race's inner radius
// R - D/2 and column 2 its outer radius R + D/2, where R = D*N/(2*pi).

#include "core/cell_source.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>  // memcpy
#include <string_view>

#include "core/number_text.h"

namespace race {

struct TRaceRadii {
  double inner;
  double outer;
};

class TRadiusTable final : public TCellSource {
 public:
  static constexpr int kColCount = 3;
  static constexpr int kRowCount = 8;
  static constexpr int kFirstN = 21;
  static constexpr int kLastN = 27;
  static constexpr int RowOfN(int n) { return n - 20; }

  // The viewer must outlive the table or be replaced by nullptr before it goes.
  void SetViewer(TCellViewer* viewer) { viewer_ = viewer; }

  void SetHeaders();
  // Throws EConvertError for a text that is not a number and EOverflow when D or a radius
  // leaves the double range; rows written before the failing one keep their new texts.
  void Calculate(std::string_view text);
  void ClearResults();

  // A cell's text lies at the start of this many readable bytes: a reader may copy a block
  // of that size and keep the text's length of it.
  static constexpr std::size_t kCellRoom = kNumberTextCapacity;

  int ColCount() const override { return kColCount; }
  int RowCount() const override { return kRowCount; }
  std::string_view Cell(int column, int row) const override { return CellAt(column, row).Text(); }

 private:
  // A cell's text in room of its own, which every text of the table fits (a header, N, a
  // radius: at most 24 bytes), so that a radius is formatted straight into its cell and a
  // write copies no string.
  struct CellText {
    NumberTextBuffer bytes;
    std::uint8_t size = 0;
    std::string_view Text() const { return {bytes.data(), size}; }
  };

  const CellText& CellAt(int column, int row) const {
    return cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }
  CellText& CellAt(int column, int row) {
    return cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }
  // `text` may lie in the cell's own room already. Inline: a calculation makes 42 writes.
  void SetCell(int column, int row, std::string_view text) {
    CellText& cell = CellAt(column, row);
    assert(text.size() <= cell.bytes.size());
    if (!text.empty() && text.data() != cell.bytes.data())
      std::memcpy(cell.bytes.data(), text.data(), text.size());
    cell.size = static_cast<std::uint8_t>(text.size());
    if (viewer_ != nullptr) viewer_->CellChanged(column, row);
  }

  std::array<std::array<CellText, kRowCount>, kColCount> cells_{};
  TCellViewer* viewer_ = nullptr;
};

// Both radii for N balls of diameter D, in the fixed order of extended operations.
// Throws EOverflow when either radius leaves the double range.
TRaceRadii RaceRadii(double d, int n);

}  // namespace race
