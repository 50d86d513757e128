// What one recipe adds to a shopping list: the ingredients of its lines that
// go to paper, scaled by its factor. An ingredient that names another recipe
// of the book ("PASTRY of FRUIT PIES (one crust)", as the recipe files mark
// it) adds that recipe's ingredients instead, or those of the part it names,
// scaled by the share used ("1 layer" of two is 1/2). Of a recipe's
// alternatives (FRUIT PIES' fillings) only the one asked for by name is
// added; asked for none, the list holds one line that names them all as a
// choice ("one of: 6 cups sliced tart Apples, 4 cups ..."). A recipe that
// names itself through others is refused.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/ingredients.h"
#include "shelf/kitchen/amount.h"
#include "shelf/kitchen/shopping_list.h"

namespace shelf {

// A recipe as shop reads it, and its name on the list ("pies/1").
struct ShopRecipe {
  const catalogue::Recipe* recipe = nullptr;
  const catalogue::RecipeMarks* marks = nullptr;
  std::string name;
};

// The recipe of the book with these menu words or this title.
using FindShopRecipe = std::function<std::optional<ShopRecipe>(std::string_view title)>;

// What the named recipes add up to: the entries of the list, the lines of
// choices under it, or the one-line refusal of a choice that is none or of
// a recipe that names itself.
struct ShopAsked {
  std::vector<ShopEntry> entries;
  std::vector<std::string> choices;
  std::string refused;
};

// Adds the recipe scaled by `factor` (written as `label` on the list), with
// only its alternative `choice` where one is given.
void add_recipe(ShopAsked& asked, const ShopRecipe& recipe, Amount factor, const std::string& label,
                std::optional<std::string_view> choice, const FindShopRecipe& find);

// The list as shop writes it: the items by kind, then "Choose one:" over
// the lines of choices.
std::string shopping_text(const ShopAsked& asked);

}  // namespace shelf
