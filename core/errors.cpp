/*
 * Default constructors of the floating-point faults, each taking its message from the string table
 * under its own StringId.
 */
#include "core/errors.h"

#include "core/string_table.h"

namespace race {

EInvalidOp::EInvalidOp() : EMathError(std::string(LoadStr(StringId::SInvalidOp))) {}
EZeroDivide::EZeroDivide() : EMathError(std::string(LoadStr(StringId::SZeroDivide))) {}
EOverflow::EOverflow() : EMathError(std::string(LoadStr(StringId::SOverflow))) {}
EUnderflow::EUnderflow() : EMathError(std::string(LoadStr(StringId::SUnderflow))) {}

}  // namespace race
