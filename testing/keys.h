// The keys a test types, as the bytes an xterm-like terminal sends for them.
// A key that has no constant here is typed as its bytes with PtySession::type.
#pragma once

#include <string_view>

namespace e2e::keys {

inline constexpr std::string_view ENTER = "\r";
inline constexpr std::string_view ESC = "\x1b";
inline constexpr std::string_view BACKSPACE = "\x7f";
inline constexpr std::string_view TAB = "\t";
inline constexpr std::string_view CTRL_C = "\x03";

inline constexpr std::string_view UP = "\x1b[A";
inline constexpr std::string_view DOWN = "\x1b[B";
inline constexpr std::string_view RIGHT = "\x1b[C";
inline constexpr std::string_view LEFT = "\x1b[D";
inline constexpr std::string_view HOME = "\x1b[H";
inline constexpr std::string_view END = "\x1b[F";
inline constexpr std::string_view INS = "\x1b[2~";
inline constexpr std::string_view DEL = "\x1b[3~";
inline constexpr std::string_view PAGE_UP = "\x1b[5~";
inline constexpr std::string_view PAGE_DOWN = "\x1b[6~";

inline constexpr std::string_view CTRL_LEFT = "\x1b[1;5D";
inline constexpr std::string_view CTRL_RIGHT = "\x1b[1;5C";
inline constexpr std::string_view CTRL_END = "\x1b[1;5F";

inline constexpr std::string_view F1 = "\x1bOP";
inline constexpr std::string_view F2 = "\x1bOQ";
inline constexpr std::string_view F3 = "\x1bOR";
inline constexpr std::string_view F4 = "\x1bOS";
inline constexpr std::string_view F5 = "\x1b[15~";
inline constexpr std::string_view F10 = "\x1b[21~";
inline constexpr std::string_view F12 = "\x1b[24~";

inline constexpr std::string_view ALT_X = "\x1bx";

}  // namespace e2e::keys
