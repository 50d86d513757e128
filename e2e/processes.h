// What a test may learn about a process the suite runs as: its state letter
// from /proc ('T' when stopped), and the child a shell started.
#pragma once

#include <sys/types.h>

#include <optional>

namespace e2e {

// 'R', 'S', 'T', 'Z', ...; none when the process is gone.
std::optional<char> process_state(pid_t pid);

// A child of `parent`, if it has one.
std::optional<pid_t> child_of(pid_t parent);

}  // namespace e2e
