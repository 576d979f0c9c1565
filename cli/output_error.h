#pragma once
// Standard output that cannot be written. A closed pipe is the reader's choice ("| head -1"),
// so it is quiet: no message, only the exit status.

#include "core/errors.h"

namespace race {

class OutputError : public Exception {
 public:
  OutputError(std::string message, bool quiet) : Exception(std::move(message)), quiet_(quiet) {}
  bool Quiet() const { return quiet_; }

 private:
  bool quiet_;
};

}  // namespace race
