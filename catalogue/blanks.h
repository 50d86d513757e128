// Blanks around a recipe line's text, which lists of ingredients and
// instructions leave out while the screen and paper keep them.
#pragma once

#include <string_view>

namespace catalogue {

// The text without the blanks at its start and end.
inline std::string_view without_outer_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace catalogue
