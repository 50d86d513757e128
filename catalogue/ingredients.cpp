// Finding a recipe's ingredients, and those that go to paper.
#include "catalogue/ingredients.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace catalogue {

// `line` counts from 0, like the indices in `headings`; a recipe without headings gives false.
bool RecipeMarks::heads_part(std::size_t line) const {
  return std::find(headings.begin(), headings.end(), static_cast<int>(line)) != headings.end();
}

// Finds the recipe by its address, not its content: it must lie inside the array of one of the
// categories. A copy, or a recipe made by hand, matches none and ends the program.
const RecipeMarks& recipe_marks(const Recipe& recipe) {
  for (const Category& c : the_catalogue().categories) {
    const Recipe* first = c.recipes.data();
    if (&recipe >= first && &recipe < first + c.recipes.size()) {
      // Menu numbers start at 1, so the recipe at offset 0 is number 1.
      return recipe_marks(c.number, static_cast<int>(&recipe - first) + 1);
    }
  }
  std::fprintf(stderr, "catalogue: %.*s is not a recipe of the catalogue\n",
               static_cast<int>(recipe.title.size()), recipe.title.data());
  std::abort();
}

std::span<const LineIngredients> ingredients_by_line(const Recipe& recipe) {
  return recipe_marks(recipe).lines;
}

std::vector<std::string_view> paper_ingredients(const Recipe& recipe,
                                                std::span<const LineIngredients> by_line) {
  std::vector<std::string_view> all;
  // Stops at the shorter of the two runs, so a line without a list adds nothing.
  for (std::size_t i = 0; i < recipe.lines.size() && i < by_line.size(); ++i) {
    if (!recipe.lines[i].on_paper()) continue;
    for (const MarkedIngredient& ingredient : by_line[i]) all.push_back(ingredient.text);
  }
  return all;
}

std::vector<std::string_view> paper_ingredients(const Recipe& recipe) {
  return paper_ingredients(recipe, ingredients_by_line(recipe));
}

}  // namespace catalogue
