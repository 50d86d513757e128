// The running program of the suite: its start on the user's terminal, the
// hand-over to the next program by name, the normal end, and the fatal error
// screen that ends the program on a failure it does not handle itself.
#pragma once

#include <string_view>

#include "kit/console/call_site.h"
#include "kit/console/console.h"

namespace kit {

// Checks and sets up the terminal and gives the program its console. `name` is
// the program's own name for the fatal error screen ("TORVEN").
Console& start_program(std::string_view name);

// Ends the running program and starts the named one in its place, in the same
// process, on the same screen; keys typed meanwhile reach the new program.
[[noreturn]] void hand_over(std::string_view program_name, CallSite where = CallSite::current());

// Ends the program normally with exit status 0; the screen stays as it is.
[[noreturn]] void end_program();

// The fatal error screen: the message with the module and the address of the
// failing call on the next row, "Hit any key to return to system", one key, the end.
[[noreturn]] void fatal_error(std::string_view message, CallSite where);

// The value shown after " at address " for a call site: two groups of four hex digits.
std::string address_of(CallSite where);

}  // namespace kit
