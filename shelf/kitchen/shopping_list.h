// A shopping list of the ingredients of recipes, each recipe scaled or not:
// one line an ingredient, by its name without the size, state and
// preparation words ("soft Butter", "Butter, melted" and "Butter" are one
// line; "Brown Sugar" stays apart from "Sugar"; a few names the book writes
// two ways are one: "Molassis" and "Molasses", "Soda" and "Baking Soda").
// Amounts are added within a dimension only: volumes with volumes, weights
// with weights, metric with metric, counts with counts, packages of one size
// as a count ("4 pkg. (12 oz.) Chocolate Chips"); what cannot be added
// stands beside ("8 cups + 1 lb. Powdered Sugar"), each part written as a
// kitchen measures it. An item without an amount is listed as the recipe
// writes it ("Sugar, for rolling"). The lines are grouped by kind (baking,
// dairy and eggs, fruit and nuts, other) in that order, by name within a
// group, each saying which recipes the item is for.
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

enum class ShopKind { baking, dairy_and_eggs, fruit_and_nuts, other };

struct ShopItem {
  ShopKind kind = ShopKind::other;
  std::string line;                  // "3 1/2 cups Flour  (for cakes/29, cookies/1)"
  std::vector<std::size_t> entries;  // the entries it holds, by their index
};

// The items in the order of the list: by kind, then by name. A heading
// ("For the layers:") is no item and on no line.
std::vector<ShopItem> shopping_list(std::span<const ShopEntry> entries);

// The list as shop writes it: each kind's heading ("Baking:") over its
// lines, an empty line between kinds.
std::string shopping_text(std::span<const ShopItem> items);

}  // namespace shelf
