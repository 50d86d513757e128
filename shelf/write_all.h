// Writing all of a text to a file descriptor with write(2), shared by SHELF
// and the launcher: every failure is seen where it happens, and a descriptor
// another program left non-blocking is waited on until it takes more.
#pragma once

#include <string_view>

namespace shelf {

// Returns 0 when all of the text went out, otherwise the errno of the write
// that failed (EIO for one that wrote nothing).
int write_all(int fd, std::string_view text);

}  // namespace shelf
