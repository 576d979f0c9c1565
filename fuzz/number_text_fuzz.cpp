// Feeds ParseFloatText and FormatFloatGeneral with arbitrary bytes, once with "." and once
// with "," as the decimal mark. A finding is a crash, a sanitizer report, an error other than
// EConvertError, or a printed text that does not read back to the same text.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/decimal_mark.h"
#include "core/errors.h"
#include "core/float_unit.h"
#include "core/number_text.h"

namespace {

// The mark as a locale would give it.
class GivenMark final : public race::LocaleQuery {
 public:
  explicit GivenMark(char mark) : mark_(mark) {}
  std::optional<std::string> DecimalSeparator() const override { return std::string(1, mark_); }

 private:
  char mark_;
};

void Require(bool condition) {
  if (!condition) std::abort();
}

// A printed number reads back to a value that prints the same, unless it is INF or NAN, or
// reads back below the normal extended range (the 15 digits of the smallest normals do).
void CheckReadsBack(const std::string& text) {
  Require(!text.empty() && text.size() < 64);
  if (text == "INF" || text == "-INF" || text == "NAN") return;
  const race::Extended again = race::ParseFloatText(text);
  if (again.ExponentField() == 0 && text != "0") return;
  Require(race::FormatFloatGeneral(again) == text);
}

void CheckCleanUnit() {
  const race::FloatUnit& unit = race::FloatUnit::Current();
  Require(unit.Control() == race::DefaultFpuControl);
  Require(unit.Flags().Any(race::FaultFlags::kInvalid | race::FaultFlags::kZeroDivide |
                           race::FaultFlags::kOverflow) == false);
}

// Ten bytes as an extended value, made canonical: the integer bit set exactly when the
// exponent field is not 0, as every value of the program has it.
race::Extended ExtendedFromBytes(const std::uint8_t* bytes) {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&sign_exponent, bytes + 8, 2);
  const auto exponent_field = static_cast<std::uint16_t>(sign_exponent & 0x7FFF);
  const std::uint64_t integer_bit = 1ull << 63;
  significand = exponent_field != 0 ? significand | integer_bit : significand & ~integer_bit;
  return race::Extended::FromFields((sign_exponent & 0x8000) != 0, exponent_field, significand);
}

void CheckWithMark(const std::uint8_t* data, std::size_t size, char mark) {
  race::LoadDecimalMark(GivenMark(mark));
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const std::string printed = race::FormatFloatGeneral(race::ParseFloatText(text));
    Require(printed.find(mark == '.' ? ',' : '.') == std::string::npos);
    CheckReadsBack(printed);
  } catch (const race::EConvertError&) {
  }
  CheckCleanUnit();
  if (size >= 10) {
    CheckReadsBack(race::FormatFloatGeneral(ExtendedFromBytes(data)));
    CheckCleanUnit();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckWithMark(data, size, '.');
  CheckWithMark(data, size, ',');
  return 0;
}
