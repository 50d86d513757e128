// The commands of the collection outside the screens: list, search, show,
// print, export and help, each given the words typed after it, and the
// suite's own options before a command (--help, -h, --version, "--"). Each returns the
// program's exit status: 0 done, 1 for a name that names nothing, a search that
// finds nothing, a printer fault or a folder an export cannot write into, 2 for
// an ambiguous name or a usage error.
#pragma once

#include <span>
#include <string_view>

namespace shelf {

// The command line after the program's name: the command and its words.
int run_command(std::span<const std::string_view> arguments);

}  // namespace shelf
