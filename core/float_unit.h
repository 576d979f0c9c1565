#pragma once
// The thread's floating-point unit: the control setting in force and the sticky fault flags,
// kept as explicit state over the software Extended.
//
// A control setting is the x87 control word. Only its six mask bits (0..5, in the bit order of
// FaultFlags) act here: a set bit masks that fault, a clear bit makes it an error. The
// precision and rounding fields of both settings below ask for 64-bit significands and ties to
// even, which is what the software arithmetic always does.
//
// Every operation of the unit runs the Extended operation, adds its faults to the sticky flags
// and, if one of them is unmasked, resets the unit (flags cleared, DefaultFpuControl loaded)
// and raises the fault's error:
//   invalid -> EInvalidOp, zero-divide -> EZeroDivide, overflow -> EOverflow,
//   underflow or denormal operand -> EUnderflow, inexact -> EInvalidOp.
// The operation's result is then never seen. Masked faults only stay in the flags.
//
// ToDecimalForm takes its last two steps (rounding to an integer, and dividing by ten), and
// for most numbers its scaling by one power of ten too, in integer arithmetic with the same
// results. Those steps can fault only as inexact, which is masked under both settings, so
// their inexact flag is left out of the sticky flags.

#include <cstdint>

#include "core/extended.h"

namespace race {

// Invalid, zero-divide and overflow are errors; underflow, denormal and inexact are silent.
inline constexpr std::uint16_t DefaultFpuControl = 0x1332;
// ParseFloatText's own setting: all six faults masked, the flags inspected afterwards.
inline constexpr std::uint16_t kParseFpuControl = 0x133F;

class FloatUnit {
 public:
  // The calling thread's unit; it starts with clear flags and DefaultFpuControl.
  static FloatUnit& Current() {
    thread_local FloatUnit unit;
    return unit;
  }

  std::uint16_t Control() const { return control_; }
  void SetControl(std::uint16_t control) { control_ = control; }
  FaultFlags Flags() const { return flags_; }
  void ClearFlags() { flags_.Clear(); }
  // What the run time does at start-up and after every fault.
  void Reset() {
    flags_.Clear();
    control_ = DefaultFpuControl;
  }

  Extended Load(double value) { return Checked(FromDouble(value, flags_)); }
  double StoreDouble(Extended value) { return Checked(ToDouble(value, flags_)); }
  Extended Add(Extended a, Extended b) { return Checked(race::Add(a, b, flags_)); }
  Extended Subtract(Extended a, Extended b) { return Checked(race::Subtract(a, b, flags_)); }
  Extended Multiply(Extended a, Extended b) { return Checked(race::Multiply(a, b, flags_)); }
  Extended Divide(Extended a, Extended b) { return Checked(race::Divide(a, b, flags_)); }
  Extended RoundToInteger(Extended value) { return Checked(race::RoundToInteger(value, flags_)); }

 private:
  static constexpr std::uint8_t kAllFaults = 0x3F;

  template <typename T>
  T Checked(T result) {
    if ((flags_.bits & ~control_ & kAllFaults) != 0) RaiseUnmaskedFault();
    return result;
  }
  [[noreturn]] void RaiseUnmaskedFault();

  std::uint16_t control_ = DefaultFpuControl;
  FaultFlags flags_;
};

}  // namespace race
