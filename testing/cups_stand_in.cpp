// A stand-in for libcups.so.2 that defines every function the CUPS sink looks
// up except one, which it keeps to itself: a library of the right name that
// must still be refused. None of its functions is ever meant to be called.
#include <cstdlib>

#include "kit/printer/printer_cups_functions.h"

// The one function left out: declared hidden, so its definition below is not
// exported.
extern "C" __attribute__((visibility("hidden"))) void cupsSendRequest();

#define OVENCRAFT_CUPS_STAND_IN(name) \
  extern "C" void name() {            \
    std::abort();                     \
  }
OVENCRAFT_CUPS_FUNCTIONS(OVENCRAFT_CUPS_STAND_IN)
