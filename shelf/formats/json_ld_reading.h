// Reading schema.org Recipe JSON-LD as recipe managers export it and web pages
// carry it: a JSON file holding one Recipe, an array of them, or a "@graph"
// of things among which are Recipes; or a saved web page whose
// <script type="application/ld+json"> holds such JSON. The recipe's texts are
// made plain (shelf/plain_text.h) as they are read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shelf/library/own_recipe.h"

namespace shelf {

struct ImportedRecipe {
  std::string name;
  std::vector<std::string> ingredients;
  std::vector<MethodPart> method;
  std::string yield;  // the recipe's words for what it makes, empty when it says nothing
};

struct ReadRecipes {
  std::vector<ImportedRecipe> recipes;
  std::string fault;  // what is wrong with the file, in words; empty when it was read
};

// The Recipes of a file's contents, in their order, or what is wrong with it:
// it is not JSON-LD, holds no Recipe, is damaged, or has a Recipe without a
// name or with neither ingredients nor method.
ReadRecipes read_json_ld(std::string_view contents);

}  // namespace shelf
