// The ingredients the recipe files mark on the recipes' lines, trimmed and
// without dot leaders. They are kept apart from the catalogue: only lists of
// ingredients read them, never the screen or paper, so the programs of the
// screens neither carry them nor relocate them at every start.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace catalogue {

// The ingredients one line names; none on most lines.
using LineIngredients = std::span<const std::string_view>;

// The lists of a recipe of the catalogue, one for each of its lines, by its
// category's number and its menu number.
std::span<const LineIngredients> ingredients_by_line(int category, int menu_number);
// The same for a recipe of the catalogue itself.
std::span<const LineIngredients> ingredients_by_line(const Recipe& recipe);

// The ingredients of the recipe's lines that go to paper, in their order, from
// the lists of its lines.
std::vector<std::string_view> paper_ingredients(const Recipe& recipe,
                                                std::span<const LineIngredients> by_line);
std::vector<std::string_view> paper_ingredients(const Recipe& recipe);

}  // namespace catalogue
