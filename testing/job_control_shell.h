// A shell with job control for the end-to-end tests: it starts the program
// named by its first argument in the foreground and, once the program has
// stopped, waits for a line before each step: continuing it in the background
// (kill -CONT %1), then bringing it back with fg. With "restore" as its second
// argument it puts its own settings back after the stop, as an interactive
// shell does. It writes "stopped", "continued in the background" and
// "ended STATUS" as it goes.
#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace e2e {

inline constexpr std::string_view kJobControlShell =
    "#!/bin/bash\n"
    "set -m\n"
    "saved=$(stty -g)\n"
    "\"$1\"\n"
    "if [ \"$2\" = restore ]; then stty \"$saved\"; fi\n"
    "echo stopped\n"
    "read -r go\n"
    "kill -CONT %1\n"
    "sleep 0.3\n"
    "echo continued in the background\n"
    "read -r go\n"
    "fg %1 >/dev/null\n"
    "echo \"ended $?\"\n";

// Writes the shell into `file`, executable.
inline void write_job_control_shell(const std::filesystem::path& file) {
  std::ofstream(file) << kJobControlShell;
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

}  // namespace e2e
