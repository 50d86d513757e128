// Searching the own recipes of the own file as the book is searched: the
// recipes that may hold the words are read as a search reads them (only the
// lines that hold the start of a word's every form), put in a full-text index
// in memory, and searched there by the same rules.
#pragma once

#include <string>
#include <vector>

#include "shelf/library/full_text.h"

namespace shelf {

struct OwnFound {
  std::string entry;  // "mine/2      LEMON CURD"
  std::string line;   // the line shown for it, as the book's search shows one
};

// The own recipes that hold every word, by their numbers in order, into
// `found`. Returns kDone, or the status of the refusal it wrote (a file that
// cannot be read, or breaks a rule).
int search_own_recipes(const std::vector<std::string>& words, SearchIn where,
                       std::vector<OwnFound>& found);

}  // namespace shelf
