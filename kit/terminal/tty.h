// The user's terminal: checks that it can show the suite, switches it to raw
// keys (no echo, no line editing, no signal keys, no flow control) and raw
// output (no carriage return added to a line feed) without flushing what was
// typed ahead, and brings the user's own settings back on every way out: a
// normal end, a fatal error, a signal or a crash, and for as long as the
// program is stopped. The user's settings travel across a hand-over in an
// environment variable, so the last program restores them, not the raw ones;
// only the process that wrote them trusts them.
#pragma once

#include <string>
#include <string_view>

#include "kit/console/display_modes.h"

namespace kit {

inline constexpr const char* kSavedSettingsVariable = "OVENCRAFT_USER_TERMINAL";

namespace tty {

// Checks the terminal and puts it in the suite's raw mode; on a terminal that
// cannot show the suite, writes one line to standard error and exits with 1.
// The display sends the suite's modes with the first screen.
void start(std::string_view program_name);

// What the display sends before the first screen: the suite's modes and, on a
// terminal taller than the suite, the rows below row 25 erased.
std::string modes_for_the_first_screen();

// Writes all of the bytes to the terminal.
void write_all(std::string_view bytes);

// Writes the suite's modes for the first screen and then `screen`, in one write
// where the terminal takes it, without allocating: the very start's first bytes.
// Then lets the terminal pass them on before the program goes on.
void write_first_screen(std::string_view screen);

// The user's own settings and modes back (at the end, or before writing to stderr).
void restore();

// The user's modes back while the terminal stays raw: what follows is written
// at the terminal's own cursor, and the text window is no longer redrawn.
void leave_text_window();

// The user's settings, encoded for the environment of the next program.
std::string saved_settings();

// Whether the text window must be drawn afresh since the last call: the window
// changed size, or the program was continued in the foreground.
bool take_redraw();

// The rest of the start, once the first screen is out or a key is awaited:
// the handlers of the signals held since the start, which then come. Later
// calls do nothing.
void catch_held_signals();

// The terminal's input, which the keyboard reads one byte at a time.
int input_fd();

}  // namespace tty

}  // namespace kit
