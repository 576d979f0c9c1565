/*
 * Checks how the shared FloatUnit turns faults into the EInvalidOp, EZeroDivide, EOverflow and
 * EUnderflow errors under different control words. Each table case resets FloatUnit::Current(),
 * installs a control word, runs one operation and records which error escaped. Because the unit is
 * shared, tests reset it before and after use. One test shows the unit already back at
 * DefaultFpuControl with clear flags when a zero-divide error is caught.
 */
#include "core/float_unit.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <string>

#include "core/errors.h"

namespace race {
namespace {

Extended Widen(double value) {
  FaultFlags flags;
  return FromDouble(value, flags);
}

enum class Raised { kNothing, kInvalidOp, kZeroDivide, kOverflow, kUnderflow };

// Reset comes before SetControl so that the previous case's sticky flags and control word cannot
// decide this one. An error type not listed here propagates out of the test.
Raised RaisedBy(const std::function<void(FloatUnit&)>& operation, std::uint16_t control) {
  FloatUnit& unit = FloatUnit::Current();
  unit.Reset();
  unit.SetControl(control);
  try {
    operation(unit);
  } catch (const EInvalidOp&) {
    return Raised::kInvalidOp;
  } catch (const EZeroDivide&) {
    return Raised::kZeroDivide;
  } catch (const EOverflow&) {
    return Raised::kOverflow;
  } catch (const EUnderflow&) {
    return Raised::kUnderflow;
  }
  return Raised::kNothing;
}

// kLargest is the largest finite extended (field 0x7FFE, every significand bit set), so adding it
// to itself overflows. kTiny is the smallest normal, 2^-16382, whose square lies far below the
// subnormal range.
const Extended kOne = Widen(1);
const Extended kInfinity = Widen(std::numeric_limits<double>::infinity());
const Extended kLargest = Extended::FromFields(false, 0x7FFE, ~0ull);
const Extended kTiny = Extended::FromFields(false, 1, 1ull << 63);

TEST(FloatUnitTest, UnmaskedFaultsRaiseTheirErrors) {
  // In the x87 control word a set bit masks its fault: 0x02 denormal, 0x04 zero-divide, 0x10
  // underflow and 0x20 inexact. Each constant clears one of these from the default.
  const std::uint16_t kUnmaskUnderflow = DefaultFpuControl & ~0x10;
  const std::uint16_t kUnmaskDenormal = DefaultFpuControl & ~0x02;
  const std::uint16_t kUnmaskInexact = DefaultFpuControl & ~0x20;
  // The table expects an unmasked denormal operand to surface as EUnderflow and an unmasked
  // inexact result as EInvalidOp. 1 / 0 stays EZeroDivide with inexact unmasked because infinity
  // is an exact result. 10^400 fits the extended range, so only StoreDouble overflows. Under
  // kParseFpuControl division by zero and overflow pass silently.
  const struct {
    const char* name;
    std::function<void(FloatUnit&)> operation;
    std::uint16_t control;
    Raised raised;
  } cases[] = {
      {"1 / 0", [](FloatUnit& u) { u.Divide(kOne, Extended{}); }, DefaultFpuControl,
       Raised::kZeroDivide},
      {"inf - inf", [](FloatUnit& u) { u.Subtract(kInfinity, kInfinity); }, DefaultFpuControl,
       Raised::kInvalidOp},
      {"0 * inf", [](FloatUnit& u) { u.Multiply(Extended{}, kInfinity); }, DefaultFpuControl,
       Raised::kInvalidOp},
      {"largest * 2", [](FloatUnit& u) { u.Add(kLargest, kLargest); }, DefaultFpuControl,
       Raised::kOverflow},
      {"1E400 to double",
       [](FloatUnit& u) { u.StoreDouble(u.Multiply(Widen(1e200), Widen(1e200))); },
       DefaultFpuControl, Raised::kOverflow},
      {"tiny * tiny, masked", [](FloatUnit& u) { u.Multiply(kTiny, kTiny); }, DefaultFpuControl,
       Raised::kNothing},
      {"1 / 3, masked", [](FloatUnit& u) { u.Divide(kOne, Widen(3)); }, DefaultFpuControl,
       Raised::kNothing},
      {"subnormal double, masked", [](FloatUnit& u) { u.Load(DBL_TRUE_MIN); }, DefaultFpuControl,
       Raised::kNothing},
      {"1 / 0 under the parse setting", [](FloatUnit& u) { u.Divide(kOne, Extended{}); },
       kParseFpuControl, Raised::kNothing},
      {"largest * 2 under the parse setting", [](FloatUnit& u) { u.Add(kLargest, kLargest); },
       kParseFpuControl, Raised::kNothing},
      {"tiny * tiny", [](FloatUnit& u) { u.Multiply(kTiny, kTiny); }, kUnmaskUnderflow,
       Raised::kUnderflow},
      {"subnormal double", [](FloatUnit& u) { u.Load(DBL_TRUE_MIN); }, kUnmaskDenormal,
       Raised::kUnderflow},
      {"1 / 3", [](FloatUnit& u) { u.Divide(kOne, Widen(3)); }, kUnmaskInexact, Raised::kInvalidOp},
      {"1 / 0, inexact unmasked too", [](FloatUnit& u) { u.Divide(kOne, Extended{}); },
       kUnmaskInexact, Raised::kZeroDivide},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RaisedBy(c.operation, c.control), c.raised) << c.name;
  // Leaves the shared unit clean for the tests that follow.
  FloatUnit::Current().Reset();
}

// Whatever the failed calculation left, the next one starts from a clean unit.
TEST(FloatUnitTest, FaultResetsTheUnitBeforeTheErrorIsSeen) {
  FloatUnit& unit = FloatUnit::Current();
  unit.Reset();
  unit.SetControl(kParseFpuControl & ~0x04);  // only zero-divide is an error
  unit.Multiply(kTiny, kTiny);                // masked underflow stays sticky
  EXPECT_TRUE(unit.Flags().Any(FaultFlags::kUnderflow));
  try {
    unit.Divide(kOne, Extended{});
    ADD_FAILURE() << "no error";
  } catch (const EZeroDivide& e) {
    // The error is seen only after the unit has dropped the custom control word and the sticky
    // underflow.
    EXPECT_EQ(e.Message(), "Floating point division by zero");
    EXPECT_EQ(unit.Control(), DefaultFpuControl);
    EXPECT_EQ(unit.Flags(), FaultFlags{});
  }
}

TEST(FloatUnitTest, MessagesOfTheFaultErrors) {
  EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
  EXPECT_EQ(EOverflow().Message(), "Floating point overflow");
  EXPECT_EQ(EUnderflow().Message(), "Floating point underflow");
}

}  // namespace
}  // namespace race
