// What a test may learn about a process the suite runs as: its state letter
// from /proc ('T' when stopped), the child a shell started, the children a
// program has, and the signals it ignores.
#pragma once

#include <sys/types.h>

#include <optional>
#include <set>

namespace e2e {

// 'R', 'S', 'T', 'Z', ...; none when the process is gone.
std::optional<char> process_state(pid_t pid);

// A child of `parent`, if it has one.
std::optional<pid_t> child_of(pid_t parent);

// The children of `parent` (a process of one thread), alive or ended and not
// yet reaped. A kernel that does not list them fails the test.
std::set<pid_t> children_of(pid_t parent);

// Whether the process ignores the signal (SigIgn of /proc/PID/status).
bool ignores(pid_t pid, int signal_number);

}  // namespace e2e
