// Where a recipe's text names another recipe by its title in capitals
// ("frost with CHOCOLATE FROSTING", "PASTRY of FRUIT PIES"): the title as a
// whole word, exactly as the title is written; the longest title wins where
// two overlap.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace typeset {

struct Mention {
  std::size_t begin = 0;  // bytes of the text
  std::size_t end = 0;
  std::size_t title = 0;  // the index of the title in the list given
};

// The mentions in the text of the titles, in order, none overlapping; a title
// shorter than four letters is none (too like a word in capitals).
std::vector<Mention> mentions(std::string_view text, const std::vector<std::string>& titles);

}  // namespace typeset
