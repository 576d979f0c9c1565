#pragma once
// The table of cell texts behind the result grid, and the calculation that fills it.
//
// 3 columns x 8 rows, (column, row) counted from 0, column first. Row 0 is the header row;
// row r (1..7) holds N = r + 20: column 0 N itself, column 1 the race's inner radius
// R - D/2 and column 2 its outer radius R + D/2, where R = D*N/(2*pi).

#include "core/cell_source.h"

#include <array>
#include <string>
#include <string_view>

namespace race {

struct TRaceRadii {
  double inner;
  double outer;
};

class TRadiusTable : public TCellSource {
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
  void Calculate(const std::string& text);
  void ClearResults();

  int ColCount() const override { return kColCount; }
  int RowCount() const override { return kRowCount; }
  const std::string& Cell(int column, int row) const override;

 private:
  // Into the cell's own string, whose room a recalculation reuses.
  void SetCell(int column, int row, std::string_view text);

  std::array<std::array<std::string, kRowCount>, kColCount> cells_;
  TCellViewer* viewer_ = nullptr;
};

// Both radii for N balls of diameter D, in the fixed order of extended operations.
// Throws EOverflow when either radius leaves the double range.
TRaceRadii RaceRadii(double d, int n);

}  // namespace race
