// The start-up benchmark, each measure timed in turn with its floor (the
// screen_floor program: it sets the terminal raw as a program does, writes the
// same bytes in one write and waits for a key):
// - each program's first screen, from its start until the screen's last byte
//   (the final cursor position) has arrived;
// - the hand-overs TORVEN to RIDAR and TORVEN to QUILLET, from the ENTER until
//   the next program's first screen has fully arrived, against a floor that
//   starts itself anew from a running floor;
// - the echo of the first key typed a moment after the title screen is up,
//   against a floor that echoes.
// It reports the medians as ratios to the floors, each program's peak memory
// at its first prompt, and the bytes the terminal receives for the title screen.
#pragma once

#include <filesystem>

namespace bench {

// `programs`: the folder with the four programs; `floor`: the floor program.
void start_up(const std::filesystem::path& programs, const std::filesystem::path& floor);

}  // namespace bench
