// What the recipe files mark on the recipes' lines beyond the lines
// themselves: the ingredients, trimmed and without dot leaders, each with the
// column where it stands; the lines that head a part of a recipe; and what a
// recipe says it makes. They are kept apart from the catalogue: only lists of
// ingredients and exports read them, never the screen or paper, so the
// programs of the screens neither carry them nor relocate them at every start.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace catalogue {

// An ingredient of a line: its text, which stands in the line's text from
// `column` on (counted as the line's own column is).
struct MarkedIngredient {
  std::string_view text;
  int column = 0;
  bool whole_count = false;  // a count in it stays whole when the recipe is scaled (eggs)
};

// A recipe of the book that an ingredient names ("PASTRY of FRUIT PIES (one
// crust)"): its menu words or title, the part of it (the start of a
// heading's name) or empty for the whole, and the share of it that is used.
struct UsedRecipe {
  std::string_view ingredient;
  std::string_view title;
  std::string_view part;
  int numerator = 1;
  int denominator = 1;
};

// The ingredients one line names; none on most lines.
using LineIngredients = std::span<const MarkedIngredient>;

struct RecipeMarks {
  std::span<const LineIngredients> lines;  // one for each of the recipe's lines
  std::span<const int> headings;           // the indices of the lines that head a part
  std::string_view yield;                  // "36 cookies", or empty where the recipe says none
  // The amounts of the method that belong to an ingredient ("use 1 cup milk"):
  // one list for each line, or none at all; they scale but are no ingredients.
  std::span<const LineIngredients> method_amounts = {};
  // Why a larger recipe is made in batches, or empty (shelf/kitchen/scaled_recipe.h).
  std::string_view batches = {};
  // What a smaller recipe of one piece makes ("a pie of 7 inches"), or empty.
  std::string_view one_piece = {};
  // The ingredients that name a recipe of the book.
  std::span<const UsedRecipe> uses = {};
  // The indices of the lines that begin one of the recipe's alternatives
  // ("Apple: 6 cups sliced tart Apples,..."), each running to the next or to
  // the first line that names no ingredient.
  std::span<const int> choices = {};

  bool heads_part(std::size_t line) const;
};

// The marks of a recipe of the catalogue, by its category's number and its menu number.
const RecipeMarks& recipe_marks(int category, int menu_number);
// The same for a recipe of the catalogue itself.
const RecipeMarks& recipe_marks(const Recipe& recipe);

// The lists of a recipe's ingredients, one for each of its lines.
std::span<const LineIngredients> ingredients_by_line(const Recipe& recipe);

// The ingredients of the recipe's lines that go to paper, in their order, from
// the lists of its lines.
std::vector<std::string_view> paper_ingredients(const Recipe& recipe,
                                                std::span<const LineIngredients> by_line);
std::vector<std::string_view> paper_ingredients(const Recipe& recipe);

}  // namespace catalogue
