#pragma once
// The error classes. Every error of the program is an Exception carrying the message that
// the error box shows; the classes tell only what kind of failure it was.
//
//   Exception
//   ├── EConvertError      a text that is not a number
//   ├── EAbort             silent: reported by nobody
//   └── EExternal          faults of the floating-point unit
//       └── EMathError
//           ├── EInvalidOp, EZeroDivide, EOverflow, EUnderflow

#include <exception>
#include <string>

namespace race {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

class EAbort : public Exception {
 public:
  using Exception::Exception;
};

class EExternal : public Exception {
 public:
  using Exception::Exception;
};

class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
};

// The floating-point faults carry their string-table message unless given another.
class EInvalidOp : public EMathError {
 public:
  EInvalidOp();
  using EMathError::EMathError;
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide();
  using EMathError::EMathError;
};

class EOverflow : public EMathError {
 public:
  EOverflow();
  using EMathError::EMathError;
};

class EUnderflow : public EMathError {
 public:
  EUnderflow();
  using EMathError::EMathError;
};

}  // namespace race
