// The signals that concern the user's terminal, and the state their handlers
// share with the rest of the terminal: how the program holds it, the user's
// settings and the raw ones. Every catchable signal whose default action ends
// the process gives the user's settings and modes back first and then ends it
// by the same signal; a stop (SIGTSTP) gives them back before stopping; a
// continue (SIGCONT) in the foreground takes the terminal raw again, counts
// the keys typed meanwhile in line mode, and asks the main loop for a redraw,
// as a resize does. A signal ignored when the
// suite started stays ignored in every program. Handlers make
// async-signal-safe calls only. A signal that would end the process but does
// not (an init's own) ends it with 128 + the signal's number.
#pragma once

#include <signal.h>
#include <termios.h>

namespace kit::tty {

// How the program holds the terminal.
enum class Hold {
  none,         // the terminal is the user's: not taken yet, or given back
  text_window,  // raw, with the suite's modes: the screen model is drawn
  own_cursor,   // raw, with the user's modes: the fatal lines at the terminal's own cursor
};

// Puts in every handler, once, at the start: `user_settings` are what the
// handlers give back, `raw_settings` what a continue takes again. A signal
// that was ignored when the program started stays ignored. The resize signal
// is blocked but inside a wait for a key (wait_mask).
void catch_signals(const termios& user_settings, const termios& raw_settings);

// The signal mask to wait for a key with: the resize signal let in.
const sigset_t& wait_mask();

// Before an exec, the signal mask and the action each signal had when the
// program started: an exec keeps an ignored signal ignored and sets a caught
// one to its default, so a signal ignored at the start is ignored again, and
// one ignored since (the printer ignores SIGPIPE and SIGXFSZ) gets its default
// back.
void restore_signals_found();

void set_hold(Hold hold);
Hold hold();

// The user's settings, as catch_signals got them.
const termios& user_settings();

// The keys typed while the terminal was in a line mode and not read yet,
// which that mode may have changed (an ENTER made a line feed): counted when
// raw mode is taken, at the start (`line_mode` the settings found) and at a
// continue (the user's); forgotten when the input is thrown away; and each
// byte read is passed through as_typed_in_line_mode, which gives back an
// ENTER for a line feed among them.
void count_line_mode_bytes(const termios& line_mode);
void forget_line_mode_bytes();
unsigned char as_typed_in_line_mode(unsigned char byte);

// Whether the text window must be drawn afresh since the last call: the window
// changed size, or the program was continued in the foreground.
bool take_redraw();

}  // namespace kit::tty
