// The user's terminal from the start to the end: the check that it can show
// the suite, raw keys (no echo, no line editing, no signal keys, no flow
// control) and raw output (no carriage return added to a line feed) without
// flushing what was typed ahead, and the user's own settings back at the end
// and before anything is written to standard error. The user's settings travel
// across a hand-over in an environment variable, so the last program restores
// them, not the raw ones; only the process that wrote them trusts them.
#pragma once

#include <string>
#include <string_view>

namespace kit {

inline constexpr const char* kSavedSettingsVariable = "OVENCRAFT_USER_TERMINAL";

namespace tty {

// Reads this process's identity and the settings a hand-over passed on, checks
// the terminal, puts in every signal handler and switches the terminal to the
// suite's raw mode. On a terminal that cannot show the suite, writes one line
// to standard error and exits with 1.
void start(std::string_view program_name);

// What the display sends before its first drawing: the suite's modes and, on a
// terminal taller than the suite, the rows below row 25 erased.
std::string opening_modes();

// Writes all of the bytes to the terminal.
void write_all(std::string_view bytes);

// The user's own settings and modes back (at the end, or before writing to stderr).
void restore();

// The user's modes back while the terminal stays raw: what follows is written
// at the terminal's own cursor, and the text window is no longer redrawn.
void leave_text_window();

// The user's settings, encoded for the environment of the next program.
std::string saved_settings();

// The terminal's input, which the keyboard reads one byte at a time.
int input_fd();

// A byte read from the input as the key typed: a line feed typed ahead before
// the first program took the terminal, or before the program took it back
// after a continue, whose line mode turned ENTER into a line feed, is ENTER
// again. A CTRL+J typed in raw mode stays what it is.
unsigned char as_typed(unsigned char byte);

// Throws away every byte typed and not yet read.
void discard_input();

}  // namespace tty

}  // namespace kit
