// The terminal modes the suite's screens are drawn in, and the terminal's own
// defaults the user gets back: escape sequences only, which the renderer's
// tests replay and the real terminal sends.
#pragma once

#include <string_view>

namespace kit {

// The terminal modes the suite runs in: rows 1-24 scroll, autowrap off.
inline constexpr std::string_view kSuiteModes = "\x1b[1;24r\x1b[?7l";
// Back to the terminal's defaults, keeping the cursor where it is.
inline constexpr std::string_view kUserModes =
    "\x1b"
    "7\x1b[r\x1b"
    "8\x1b[0m\x1b[?7h\x1b[?25h";

}  // namespace kit
