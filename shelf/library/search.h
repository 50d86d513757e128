// Searching the book's recipes for words through a full-text index made of
// them in memory (shelf/library/full_text.h): a recipe is found when its title
// and its text, or its ingredients alone, hold every word by its stem ("eggs"
// finds "1 Egg", "cherries" finds "CHERRY BLINKS", and "apple" does not find
// "Applesauce").
#pragma once

#include <span>
#include <string>
#include <vector>

#include "catalogue/ingredients.h"
#include "shelf/library/full_text.h"
#include "shelf/library/names.h"

namespace shelf {

struct Found {
  RecipeRef recipe;
  std::string line;  // the first piece after the title that holds one of the words, else the title
};

// What a search looks at of a recipe in the book's form: its title and then
// its paper lines; or the ingredients of its paper lines, `ingredients`
// giving each line's.
std::vector<Piece> page_pieces(const catalogue::Recipe& recipe, SearchIn where,
                               std::span<const catalogue::LineIngredients> ingredients = {});

// Adds the book's recipes to the index, each numbered by its place in the
// book's order from 0, as a search looks at them; returns them in that order.
std::vector<RecipeRef> add_book(MemoryIndex& index, SearchIn where);

// The book's recipes, in its order, that hold every word, each with the line
// shown for it.
std::vector<Found> search(const std::vector<std::string>& words,
                          SearchIn where = SearchIn::title_and_text);

}  // namespace shelf
