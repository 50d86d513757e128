// The user's terminal settings as a hand-over passes them on to the next
// program: hex-encoded in the environment and bound to the process that wrote
// them (its id and its start time), so that only the same process after its
// exec trusts them. A value found at a first start, stale or planted, names
// another process or none and is ignored. Where the start time cannot be read
// (no /proc), the id alone binds them: it too is kept across an exec.
#pragma once

#include <termios.h>

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// One process for as long as it lives: the id alone may be given again later.
struct ProcessIdentity {
  long pid = 0;
  unsigned long long start_time = 0;  // in clock ticks after boot; 0 when it cannot be read
  bool operator==(const ProcessIdentity&) const = default;
};

// The running process.
ProcessIdentity own_process();

// The start time (field 22) of a /proc/PID/stat line.
std::optional<unsigned long long> start_time_from_stat(std::string_view stat_line);

std::string encode_saved_settings(const termios& settings, const ProcessIdentity& writer);

// The settings, when `text` is well formed and was written by `reader` itself.
std::optional<termios> decode_saved_settings(std::string_view text, const ProcessIdentity& reader);

}  // namespace kit
