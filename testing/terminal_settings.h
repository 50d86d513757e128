// The terminal settings (termios) of a session's pseudo-terminal: the ordinary
// cooked settings a shell leaves on a terminal, which every session starts
// with, and a readable account of how two settings differ, so that a test can
// show that a program put the terminal back as it found it.
#pragma once

#include <termios.h>

#include <string>

namespace e2e {

// Canonical input with echo and signals, CR read as NL, NL written as CR NL.
termios cooked_terminal_settings();

// Empty when the two agree in their flags, speeds and control characters;
// otherwise one "field before -> after" item per difference.
std::string termios_difference(const termios& before, const termios& after);

}  // namespace e2e
