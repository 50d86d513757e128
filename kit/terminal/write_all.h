// Writing all of a text to a file descriptor with write(2): the terminal's
// drawing and its signal handlers, SHELF's output and the launcher's line.
// Every failure is seen where it happens, and a descriptor another program
// left non-blocking is waited on until it takes more. Only async-signal-safe
// calls, so a signal handler may use it.
#pragma once

#include <string_view>

namespace kit {

// Returns 0 when all of the text went out, otherwise the errno of the write
// that failed (EIO for one that wrote nothing).
int write_all_to(int fd, std::string_view text);

}  // namespace kit
