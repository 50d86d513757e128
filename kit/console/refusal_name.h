// The name a program's one-line refusals at its start begin with: its own
// ("TORVEN: needs a terminal ..."), or, when it runs under a launcher that
// says so in OVENCRAFT_STARTED_BY, the launcher's, which is the name the user
// typed ("ovencraftworks: needs a terminal ...").
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace kit {

inline constexpr const char* kStartedByVariable = "OVENCRAFT_STARTED_BY";

inline std::string refusal_name(std::string_view program_name) {
  const char* launcher = std::getenv(kStartedByVariable);
  if (launcher == nullptr || *launcher == '\0') return std::string(program_name);
  std::string name;
  for (const unsigned char c : std::string_view(launcher)) {
    name += c > ' ' && c < 127 ? static_cast<char>(c) : '?';
  }
  return name;
}

}  // namespace kit
