#pragma once
// The tags of the binary stream of a stored window description, shared by its writer
// (tools/form_compiler) and its reader (components/form_stream). The stream's grammar is
// described in tools/form_compiler/form_compiler.h.

#include <cstdint>

namespace race::stored_form {

inline constexpr char kSignature[] = "RFM1";

enum ValueType : std::uint8_t {
  kEndOfList = 0x00,
  kIntegerList = 0x01,
  kInt8 = 0x02,
  kInt16 = 0x03,
  kInt32 = 0x04,
  kInt64 = 0x05,
  kString = 0x06,
  kIdentifier = 0x07,
  kFalse = 0x08,
  kTrue = 0x09,
  kBytes = 0x0A,  // raw bytes: a 32-bit little-endian length, then the bytes
  kIdentifierSet = 0x0B,
};

}  // namespace race::stored_form
