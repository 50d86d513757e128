// The ovencraftworks launcher's two halves: the start (launcher.cpp), which
// finds the folders and hands a command to SHELF, and the watch over the
// suite (suite_watch.cpp); and the one way both tell the user something.
#pragma once

#include <string>
#include <string_view>

namespace launcher {

// One line on standard error: "ovencraftworks: " and `line`.
void tell(std::string_view line);

// The path of the program file in the programs' folder; when it is not there,
// tells so and exits with status 1.
std::string program_file(const std::string& program_folder, const char* name);

// Starts TORVEN.EXE in the programs' folder as a child, watches it to its end,
// and exits with its exit status (128 + N when signal N ended it).
[[noreturn]] void watch_the_suite(const std::string& program_folder);

}  // namespace launcher
