#include "core/float_unit.h"

#include "core/errors.h"

namespace race {

void FloatUnit::RaiseUnmaskedFault() {
  FaultFlags unmasked;
  unmasked.bits = static_cast<std::uint8_t>(flags_.bits & ~control_ & kAllFaults);
  // The next calculation starts from a clean unit whatever this one left.
  Reset();
  if (unmasked.Any(FaultFlags::kInvalid)) throw EInvalidOp();
  if (unmasked.Any(FaultFlags::kZeroDivide)) throw EZeroDivide();
  if (unmasked.Any(FaultFlags::kOverflow)) throw EOverflow();
  if (unmasked.Any(FaultFlags::kUnderflow | FaultFlags::kDenormal)) throw EUnderflow();
  throw EInvalidOp();  // inexact
}

}  // namespace race
