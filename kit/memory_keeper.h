// The running program's memory, kept past a hand-over by a small process that
// shares it, so that neither the exec nor the next program's start waits for
// the kernel to give it up.
//
// A program makes its keeper with clone(CLONE_VM) once its first screen is out.
// The keeper holds no file, blocks every signal and sleeps. An exec then leaves
// the old memory to the keeper instead of tearing it down on the way to the next
// program. That program, being the same process, finds the keeper among its
// children once its own first screen is out, and ends it: the old memory goes
// back while the user reads the new screen. A program that ends takes its
// keeper with it.
#pragma once

namespace kit {

// Ends the keepers of the programs handed over from, then starts this one's.
// Without a keeper (no process to spare, or no way for the next program to find
// it) an exec gives the memory up itself, as it would anyway.
void renew_memory_keeper();

}  // namespace kit
