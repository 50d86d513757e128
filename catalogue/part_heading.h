// The name of the part of a recipe that a heading line begins ("TOPPING:",
// "**STREUSEL TOPPING**", "VANILLA CREAM FILLING: 1/3 Cup Sugar,..."): the
// line's words before its first ingredient, as the recipe files mark them.
#pragma once

#include <string_view>

#include "catalogue/blanks.h"

namespace catalogue {

// The name in `words`, the heading line's text up to its first ingredient:
// without the blanks and asterisks around it and the colon or comma that
// closes it. Empty when the words hold no name.
inline std::string_view part_heading(std::string_view words) {
  for (;;) {
    const std::string_view before = words;
    words = without_outer_blanks(words);
    while (!words.empty() && words.front() == '*') words.remove_prefix(1);
    while (!words.empty() && (words.back() == '*' || words.back() == ':' || words.back() == ',')) {
      words.remove_suffix(1);
    }
    if (words == before) return words;
  }
}

}  // namespace catalogue
