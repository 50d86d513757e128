// Recipes as schema.org Recipe JSON-LD, the form recipe managers import: one
// JSON array of Recipe objects with their name, category, ingredients (from
// the recipe files' ingredient marks), instructions, and yield where the
// recipe states one.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ingredients.h"
#include "shelf/names.h"

namespace shelf {

// The recipes as one JSON array, ended by a line feed.
std::string json_ld(const std::vector<RecipeRef>& recipes);

// The instructions: the paper lines that are not ingredients alone, joined
// into paragraphs with one blank between words; a paragraph ends at an empty
// line or a line of ingredients, and a row of asterisks under a heading is
// left out. A method line that ends with an ingredient is kept whole. The
// ingredients are the recipe's lists, one for each of its lines.
std::vector<std::string> instruction_steps(const catalogue::Recipe& recipe,
                                           std::span<const catalogue::LineIngredients> by_line);

// The recipe's own words for what it makes, from "Makes" or "Serves" to the
// end of that sentence ("Makes about 3 doz."), if it says.
std::optional<std::string> recipe_yield(const catalogue::Recipe& recipe);

}  // namespace shelf
