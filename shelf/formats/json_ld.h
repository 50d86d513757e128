// Recipes as schema.org Recipe JSON-LD, the form recipe managers import: one
// JSON array of Recipe objects with their name, category, ingredients (from
// the recipe files' ingredient marks, one an entry), instructions (the
// method's steps, each part under a heading a HowToSection named by it), and
// the yield where the recipe states one. Units the book spells its own way
// are written in their usual spelling ("tsp.", "tbsp."). The user's own
// recipes are written with all they keep (shelf/formats/own_json_ld.h).
#pragma once

#include <string>
#include <vector>

#include "shelf/library/names.h"

namespace shelf {

class Library;

// The recipes as one JSON array, ended by a line feed.
std::string json_ld(const Library& library, const std::vector<RecipeRef>& recipes);

// One recipe's object of that array, as that array writes it.
std::string json_ld_recipe(const Library& library, const RecipeRef& recipe);

}  // namespace shelf
