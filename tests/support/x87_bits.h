#pragma once
// The bits of an Extended and of the processor's own 80-bit long double are the same format
// on x86-64: these copy one into the other, so that the hardware can serve as the oracle of
// the software arithmetic. Elsewhere long double is another format and they do not exist.

#include "core/extended.h"

namespace race {

#if defined(__x86_64__)
#define RACE_HAVE_X87 1

long double ToNative(Extended x);
Extended FromNative(long double native);

#endif

}  // namespace race
