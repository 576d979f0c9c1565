#pragma once
// A command line that race-table cannot run, with the reason shown above the usage line.

#include "core/errors.h"

namespace race {

class UsageError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace race
