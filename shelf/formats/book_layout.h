// An imported recipe laid out in the book's form: its title in capitals, its
// ingredients one a line, an empty line, and its method wrapped into lines of
// at most 76 characters, each step from a new line, each section after an
// empty line under its heading (marked as a heading); then what it makes ("Makes 24."), where
// the recipe says and the method does not; a line that counts eggs, yolks or
// whites keeps its counts whole when scaled. Unit abbreviations are the book's
// ("1 tsp. Salt" is "1 tesp. Salt", "tbsp." is "tblsp.").
#pragma once

#include <string>
#include <vector>

#include "shelf/library/own_recipe.h"

namespace shelf {

struct BookLine {
  std::string text;           // at most 76 characters of printable ASCII; empty is an empty line
  bool ingredient = false;    // the whole line names an ingredient
  bool heading = false;       // the line heads a part of the method (a section's name)
  bool whole_counts = false;  // an ingredient line that counts eggs, yolks or whites
};

struct BookRecipe {
  std::string title;  // at most 76 characters
  int title_column = 1;
  std::string yield;  // the yield as a count ("6 ramekins") where the recipe gives one so
  std::vector<BookLine> lines;
};

BookRecipe book_layout(const OwnRecipe& recipe);

// The text with the book's unit abbreviations in place of "tsp." and "tbsp."
// (with or without the stop, in any case) where they stand as words.
std::string book_units(std::string_view text);

// The column that sets a title near the middle of the 80-column screen: 40
// less half its length, a half counted whole, and never left of column 1.
int centred_column(std::size_t title_length);

}  // namespace shelf
