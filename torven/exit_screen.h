// The exit screen: the suite's one regular end, with the terms the collection is
// passed on under and the maker's sign-off.
#pragma once

#include "kit/console/console.h"

namespace torven {

[[noreturn]] void show_exit_screen(kit::Console& console);

}  // namespace torven
