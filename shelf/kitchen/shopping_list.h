// A shopping list of the ingredients of recipes, each recipe scaled or not:
// one line an item. The same ingredient (its name, in any case, one or
// several of it) in the same or a convertible US measure (tesp., tblsp.,
// cup; oz., lb.), or counted ("3 Eggs"), is added up into one line in the
// handiest unit; what cannot be added up (a "Dash of Salt", a range, "1
// pkg.", a can, a quart) stays on a line of its own as the recipe writes it,
// scaled. Two kinds of one thing ("Sugar", "Brown Sugar") are two items.
// Each line says which recipes the item is for; the lines stand in the order
// of their names, then counts, volumes, weights and the rest, then as they
// came.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shelf/kitchen/amount.h"
#include "shelf/kitchen/scaling.h"

namespace shelf {

// One ingredient of one recipe, as its recipe file lists it.
struct ShopEntry {
  std::string_view ingredient;
  Amount factor;
  Count count = Count::any;
  std::string recipe;  // how the line names the recipe: "cakes/29", "cakes/29*2"
};

struct ShopItem {
  std::string line;                  // "3 1/2 cups Flour  (for cakes/29, cookies/1)"
  std::vector<std::size_t> entries;  // the entries it holds, by their index
};

std::vector<ShopItem> shopping_list(std::span<const ShopEntry> entries);

}  // namespace shelf
