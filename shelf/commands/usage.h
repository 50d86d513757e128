// What `ovencraftworks --help`, `help COMMAND` and `ovencraftworks --version`
// say: the usage of the suite and of every command, one command's usage, and
// the version the suite was built as.
#pragma once

#include <string>
#include <string_view>

namespace shelf {

// The usage text, ended by a line feed.
std::string_view usage_text();

// One command's usage and options ("print"), with the names it takes and a
// pointer to the manual; the whole usage for a name that is no command's.
std::string command_usage(std::string_view name);

// "ovencraftworks 1.2.0\n".
std::string_view version_text();

}  // namespace shelf
