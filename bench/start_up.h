// The start-up benchmark: each program's first screen from its start until the
// screen's last byte (the final cursor position) has arrived, and the hand-overs
// TORVEN to RIDAR and TORVEN to QUILLET from the ENTER until the next program's
// first screen has fully arrived, each timed in turn with its floor: a minimal C
// program that writes the same bytes in one write and waits for a key. It
// reports the medians as ratios to the floors, each program's peak memory at its
// first prompt, and the bytes the terminal receives for the title screen.
#pragma once

#include <filesystem>

namespace bench {

// `programs`: the folder with the four programs; `floor`: the floor program.
void start_up(const std::filesystem::path& programs, const std::filesystem::path& floor);

}  // namespace bench
