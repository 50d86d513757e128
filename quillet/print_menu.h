// QUILLET's print menu: the five categories it prints, the cakes handed to
// QUILTOR, and the way back to the main menu program. Every print run and
// every abort brings the menu back on a cleared screen.
#pragma once

#include "kit/console/console.h"
#include "kit/printer/printer.h"

namespace quillet {

[[noreturn]] void run_print_menu(kit::Console& console, kit::PrinterPort& printer);

// The print menu on the printer the user set; a printer failure ends the program
// on the fatal error screen. QUILLET from its start on.
[[noreturn]] void run_print_menu_on_the_users_printer(kit::Console& console);

}  // namespace quillet
