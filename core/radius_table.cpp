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

// D widened and halved, the same for every N: a calculation takes these steps once.
struct Diameter {
  Extended wide;
  Extended half;
};

Diameter DiameterOf(double d) {
  FloatUnit& unit = FloatUnit::Current();
  const Extended wide = unit.Load(d);
  return {wide, unit.Divide(wide, kTwo)};  // exact
}

// Each step rounds to extended (nearest, ties to even); the two roundings to double are part
// of the result: the outer radius is the stored inner one plus D, not N*D/(2*pi) + D/2.
TRaceRadii RadiiOf(const Diameter& diameter, int n) {
  FloatUnit& unit = FloatUnit::Current();
  const Extended p = unit.Multiply(FromInteger(n), diameter.wide);  // exact: N has 5 bits
  const Extended q = unit.Divide(p, kTwoPi);
  const Extended t = unit.Subtract(q, diameter.half);
  const double inner = unit.StoreDouble(t);
  const Extended u = unit.Add(unit.Load(inner), diameter.wide);
  const double outer = unit.StoreDouble(u);
  return {inner, outer};
}

}  // namespace

void TRadiusTable::SetHeaders() {
  SetCell(0, 0, "N");
  SetCell(1, 0, "внутр.");
  SetCell(2, 0, "внешн.");
}

void TRadiusTable::Calculate(std::string_view text) {
  const Extended typed = ParseFloatText(text);
  FloatUnit& unit = FloatUnit::Current();
  const Diameter diameter = DiameterOf(unit.StoreDouble(typed));  // EOverflow beyond doubles
  for (int n = kFirstN; n <= kLastN; ++n) {
    // Both radii before any cell, so that a row is written whole or not at all.
    const TRaceRadii radii = RadiiOf(diameter, n);
    const int row = RowOfN(n);
    SetCell(0, row, FormatInteger(n, CellAt(0, row).bytes));
    SetCell(1, row, FormatFloatGeneral(unit.Load(radii.inner), CellAt(1, row).bytes));
    SetCell(2, row, FormatFloatGeneral(unit.Load(radii.outer), CellAt(2, row).bytes));
  }
}

void TRadiusTable::ClearResults() {
  for (int row = 1; row < kRowCount; ++row) {
    for (int column = 0; column < kColCount; ++column)
      SetCell(column, row, {});
  }
}

TRaceRadii RaceRadii(double d, int n) {
  return RadiiOf(DiameterOf(d), n);
}

}  // namespace race
