// The signals that concern the user's terminal, and the little their handlers
// share with the rest of the kit. Every catchable signal whose default action
// ends the process gives the user's settings and modes back first and then ends
// it by the same signal; a stop (SIGTSTP) gives them back before stopping; a
// continue (SIGCONT) in the foreground takes the terminal raw again, and asks
// the main loop for a redraw, as a resize does. Handlers make async-signal-safe
// calls only. (take_redraw and catch_held_signals, declared in kit/tty.h, are
// answered here.)
#pragma once

#include <termios.h>

namespace kit::tty {

// How the program holds the terminal.
enum class Hold {
  none,         // the terminal is the user's: not taken yet, or given back
  text_window,  // raw, with the suite's modes: the screen model is drawn
  own_cursor,   // raw, with the user's modes: the fatal lines at the terminal's own cursor
};

// Remembers the user's and the raw settings, installs the handlers of the
// faults and blocks every other signal until catch_held_signals (declared in
// kit/tty.h): a program puts its first screen up before it pays for the other
// handlers, and a signal sent meanwhile comes once they are in. A signal that
// was ignored when the program started stays ignored.
void hold_signals(const termios& user_settings, const termios& raw_settings);

void set_hold(Hold hold);
Hold hold();

const termios& user_settings();

}  // namespace kit::tty
