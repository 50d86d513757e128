// The title screen of TORVEN: the collection's introduction and the category
// menu of eight entries, the hub every way back in the suite ends at.
#pragma once

#include "kit/console/console.h"

namespace torven {

[[noreturn]] void run_title_screen(kit::Console& console);

}  // namespace torven
