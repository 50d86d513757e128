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

#include "kit/terminal/saved_settings.h"

namespace kit::tty {

// How the program holds the terminal.
enum class Hold {
  none,         // the terminal is the user's: not taken yet, or given back
  text_window,  // raw, with the suite's modes: the screen model is drawn
  own_cursor,   // raw, with the user's modes: the fatal lines at the terminal's own cursor
};

// Remembers the settings found at the start and the raw settings, installs the
// handlers of the faults and blocks every other signal until catch_held_signals
// (declared in kit/tty.h): a program puts its first screen up before it pays
// for the other handlers, and a signal sent meanwhile comes once they are in. A
// signal that was ignored when the program started stays ignored.
// `handed_over` is the saved settings' text a hand-over passed on, or null; it
// must stay valid. Checking that this very process wrote it reads the process's
// start time, so it waits for catch_held_signals too, unless the user's settings
// are wanted sooner: until then they are the settings found at the start.
void hold_signals(const termios& settings_found, const termios& raw_settings,
                  const char* handed_over);

void set_hold(Hold hold);
Hold hold();

// The user's settings: those a hand-over passed on, if this process wrote them,
// else those found at the start.
const termios& user_settings();

// This process's identity, read once; null when it cannot be read.
const ProcessIdentity* own_process_identity();

}  // namespace kit::tty
