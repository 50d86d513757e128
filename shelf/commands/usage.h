// What `ovencraftworks --help` and `ovencraftworks --version` say: the usage
// of the suite and of every command, and the version the suite was built as.
#pragma once

#include <string_view>

namespace shelf {

// The usage text, ended by a line feed.
std::string_view usage_text();

// "ovencraftworks 1.2.0\n".
std::string_view version_text();

}  // namespace shelf
