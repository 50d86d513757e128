// RIDAR's cake menu: the 32 cake and frosting recipes in two columns, their
// recipe screens, and entry 33 back to the main menu program.
#pragma once

#include "kit/console/console.h"

namespace cakes {

[[noreturn]] void show_cake_menu(kit::Console& console);

}  // namespace cakes
