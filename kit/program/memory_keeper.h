// The running program's memory, kept past a hand-over by a small process that
// shares it, so that neither the exec nor the next program's start waits for
// the kernel to give it up.
//
// A program makes its keeper with clone(CLONE_VM) when the user first types,
// as only a hand-over needs it. The keeper holds no file, blocks every signal
// and sleeps. An exec then leaves the old memory to the keeper instead of
// tearing it down on the way to the next program. That program, being the same
// process, finds the keeper among its children once its own first screen is
// out, and ends it: the old memory goes back while the user reads the new
// screen. A program that ends takes its keeper with it.
#pragma once

namespace kit {

// Ends the keepers of the programs handed over from, this one's too if it has one.
void end_earlier_memory_keepers();

// Starts this program's keeper, unless it has one. Only after
// end_earlier_memory_keepers, which learns whether the next program could find
// a keeper. Without one (no process to spare, or no way to find it) an exec
// gives the memory up itself, as it would anyway.
void start_memory_keeper();

}  // namespace kit
