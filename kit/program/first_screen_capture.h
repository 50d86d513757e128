// Drawing a program's first screen ahead, at build time. A program's first
// screen never changes from one start to the next, so the build runs the
// program's own code on a console whose display records the bytes the renderer
// sends, and writes the first screen's bytes out as a C++ source the program is
// then built with. The program sends them the moment the terminal is set up,
// before it has drawn anything (see start_program), so the user does not wait
// for the drawing.
#pragma once

#include "kit/console/console.h"

namespace kit {

// The program's code from its start on, as its main runs it.
using ProgramEntry = void (*)(Console& console);

// The whole of a capture tool's main: runs `entry` until its first screen goes
// to the terminal and writes that screen's bytes as the definition of the
// std::string_view named by the second argument ("torven::kFirstScreen") into
// the file named by the first. Exits with 0, or with 1 and a line on standard
// error when the arguments are wrong, the file cannot be written, or the
// program asks for a key before it shows anything.
int capture_first_screen(int argc, char** argv, ProgramEntry entry);

}  // namespace kit
