// QUILTOR's single pass: the cake paper notice, the print-or-abort answer, the
// cake printout or nothing, and the hand-over back to QUILLET either way.
#pragma once

#include "kit/console/console.h"
#include "kit/printer/printer.h"

namespace quiltor {

[[noreturn]] void run_cake_print(kit::Console& console, kit::PrinterPort& printer);

// The cake print run on the printer the user set; a printer failure ends the
// program on the fatal error screen. QUILTOR from its start on.
[[noreturn]] void run_cake_print_on_the_users_printer(kit::Console& console);

}  // namespace quiltor
