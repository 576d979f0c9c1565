#pragma once
// Standard input that cannot be read (a folder, a device error): the diameters still in it
// are lost, so the run fails as a diameter does.

#include "core/errors.h"

namespace race {

class InputError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace race
