#include "core/radius_table.h"

#include "core/extended.h"
#include "core/float_unit.h"
#include "core/number_text.h"

namespace race {
namespace {

// The extended value nearest 2*pi (6.2831853071795864769...):
// 0xC90FDAA22168C235 * 2^(2-63) = 6.2831853071795864770...
constexpr Extended kTwoPi = Extended::FromFields(false, 0x4001, 0xC90FDAA22168C235u);
constexpr Extended kTwo = Extended::FromFields(false, 0x4000, 0x8000000000000000u);

}  // namespace

void TRadiusTable::SetHeaders() {
  SetCell(0, 0, "N");
  SetCell(1, 0, "внутр.");
  SetCell(2, 0, "внешн.");
}

void TRadiusTable::Calculate(const std::string& text) {
  const Extended typed = ParseFloatText(text);
  FloatUnit& unit = FloatUnit::Current();
  const double d = unit.StoreDouble(typed);  // EOverflow beyond the double range
  NumberTextBuffer buffer;
  for (int n = kFirstN; n <= kLastN; ++n) {
    // Both radii before any cell, so that a row is written whole or not at all.
    const TRaceRadii radii = RaceRadii(d, n);
    const int row = RowOfN(n);
    SetCell(0, row, FormatInteger(n));
    SetCell(1, row, FormatFloatGeneral(unit.Load(radii.inner), buffer));
    SetCell(2, row, FormatFloatGeneral(unit.Load(radii.outer), buffer));
  }
}

void TRadiusTable::ClearResults() {
  for (int row = 1; row < kRowCount; ++row) {
    for (int column = 0; column < kColCount; ++column)
      SetCell(column, row, {});
  }
}

const std::string& TRadiusTable::Cell(int column, int row) const {
  return cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

void TRadiusTable::SetCell(int column, int row, std::string_view text) {
  cells_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)].assign(text);
  if (viewer_ != nullptr) viewer_->CellChanged(column, row);
}

// Each step rounds to extended (nearest, ties to even); the two roundings to double are part
// of the result: the outer radius is the stored inner one plus D, not N*D/(2*pi) + D/2.
TRaceRadii RaceRadii(double d, int n) {
  FloatUnit& unit = FloatUnit::Current();
  const Extended wide_d = unit.Load(d);
  const Extended p = unit.Multiply(FromInteger(n), wide_d);  // exact: N has at most 5 bits
  const Extended q = unit.Divide(p, kTwoPi);
  const Extended h = unit.Divide(wide_d, kTwo);  // exact
  const Extended t = unit.Subtract(q, h);
  const double inner = unit.StoreDouble(t);
  const Extended u = unit.Add(unit.Load(inner), wide_d);
  const double outer = unit.StoreDouble(u);
  return {inner, outer};
}

}  // namespace race
