#pragma once
// EJPEG, the error of the JPEG decoder and the JPEG graphic alike: a fatal libjpeg error,
// "JPEG error #%d" with libjpeg's message code.

#include "core/errors.h"

namespace race {

class EJPEG : public Exception {
 public:
  explicit EJPEG(int code);
  int Code() const { return code_; }

 private:
  int code_;
};

}  // namespace race
