// The own file of the release before: the user's own recipes in a text file
// of the book's recipe format (catalogue/recipes/FORMAT.md) for category 7,
// my-recipes.txt beside the store. It is read once, when the store is made,
// with the catalogue's reader and its rules for the own recipes, and each of
// its recipes turned into an OwnRecipe under its number: the lines marked as
// ingredients its ingredients, the other lines its steps under the headings
// they follow, its "yield:" its yield. The file itself is never changed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/recipe_file.h"
#include "shelf/library/own_recipe.h"

namespace shelf {

inline constexpr const char* kEarlierOwnFileName = "my-recipes.txt";

struct EarlierOwnFile {
  bool exists = false;
  std::vector<OwnRecipe> recipes;  // numbered as the file numbers them
  std::string fault;  // one line: why it cannot be read, or its first fault with line and rule
};

EarlierOwnFile read_earlier_own_file(const std::string& path);

// The recipes of an own file's text; `fault` set, and no recipe, when it
// breaks a rule.
EarlierOwnFile earlier_own_recipes(std::string_view file_name, std::string_view contents);

}  // namespace shelf
