// Where the installed launcher the tests run is: /usr/bin/ovencraftworks, or
// the one OVENCRAFT_LAUNCHER names (an install into a folder of its own), and
// the programs' folder of that install, <prefix>/lib/ovencraftworks.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace installed {

inline std::filesystem::path launcher() {
  const char* named = std::getenv("OVENCRAFT_LAUNCHER");
  return named != nullptr && *named != '\0' ? std::filesystem::path(named)
                                            : std::filesystem::path("/usr/bin/ovencraftworks");
}

inline std::filesystem::path program_folder() {
  return launcher().parent_path().parent_path() / "lib" / "ovencraftworks";
}

}  // namespace installed
