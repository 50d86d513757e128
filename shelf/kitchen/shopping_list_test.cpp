// A shopping list: the same ingredient in convertible measures added up in
// the handiest unit, counts added and eggs kept whole, what cannot be added
// up on lines of its own, each line with its recipes. (Of all 92 recipes,
// nothing is lost: shelf/kitchen/recipe_shopping_test.cpp.)
#include "shelf/kitchen/shopping_list.h"

#include <gtest/gtest.h>

namespace shelf {
namespace {

// The whole text is compared at once, so grouping, order within a group, joined parts and recipe
// labels are pinned together. The scaling comes from the factor alone; a label such as "a*2" is
// only text that the line repeats.
TEST(ShoppingList, AddsUpWhatCanBeAddedUp) {
  // Eggs come to 1 1/2 + 3 + 2 = 6 1/2 and are listed as 7, as Count::whole allows no half egg.
  // Cream Cheese is 8 oz. and half of 1 lb., so 16 oz. or 1 lb. The range "7-8 tblsp." counts by
  // its upper end: 8 tblsp. are 24 teaspoons, 1/2 cup. The heading "For the frosting:" must leave
  // no line.
  const ShopEntry entries[] = {
      {"1/2 cup Butter,soft", Amount(1), Count::any, "a"},
      {"2 tblsp. butter", Amount(1), Count::any, "b"},
      {"1/4 cup soft Butter", Amount(1), Count::any, "c"},
      {"1/3 cup Butter, melted", Amount(1), Count::any, "c"},
      {"1 Cup Sugar", Amount(2), Count::any, "a*2"},
      {"1/2 cup Brown Sugar,packed", Amount(1), Count::any, "a"},
      {"Sugar, for rolling", Amount(1), Count::any, "c"},
      {"1 Egg", Amount(3, 2), Count::whole, "a*2"},
      {"3 Eggs,beaten", Amount(1), Count::any, "b"},
      {"2 large eggs", Amount(1), Count::any, "c"},
      {"8 oz. Cream Cheese", Amount(1), Count::any, "a"},
      {"1 lb. Cream Cheese", Amount(1, 2), Count::any, "b"},
      {"1 pkg.(12 oz.) Chocolate Chips", Amount(1), Count::any, "a"},
      {"1 pkg. (12 oz.) Chocolate Chips", Amount(3), Count::any, "b"},
      {"1 cup Chocolate Chips", Amount(1), Count::any, "c"},
      {"Dash of Salt", Amount(1), Count::any, "a"},
      {"1/2 tesp. Salt", Amount(1), Count::any, "b"},
      {"7-8 tblsp. cold Water", Amount(1), Count::any, "a"},
      {"1 qt. Strawberries", Amount(1), Count::any, "b"},
      {"2 Bananas,sliced", Amount(1, 4), Count::any, "b"},
      {"1 cup Molassis", Amount(1), Count::any, "a"},
      {"1/4 cup Molasses", Amount(1), Count::any, "b"},
      {"1 tesp. Soda", Amount(1), Count::any, "a"},
      {"1/2 tesp. Baking Soda", Amount(1), Count::any, "b"},
      {"2 cups Powdered Sugar", Amount(4), Count::any, "a*4"},
      {"1 lb. Powdered Sugar", Amount(1), Count::any, "b"},
      {"500 g flour", Amount(1), Count::any, "c"},
      {"2 cups Flour", Amount(1), Count::any, "a"},
      {"1/4 cup kefir (or buttermilk)", Amount(1), Count::any, "c"},
      {"2 teaspoons salt", Amount(1), Count::any, "c"},
      {"1 1/2 cups Oil", Amount(1), Count::any, "a"},
      {"1/3 cup Oil", Amount(1, 3), Count::any, "b"},
      {"For the frosting:", Amount(1), Count::any, "c"},
  };
  // Names sort without regard to case: "flour", spelled as its first entry has it, stands between
  // Chocolate Chips and Molasses. Recipes follow the order of the entries, hence "c, a" there, and
  // one that lists an item twice, as c does Butter, is named once.
  EXPECT_EQ(shopping_text(shopping_list(entries)), R"(Baking:
1 1/2 tesp. Baking Soda  (for a, b)
1/2 cup Brown Sugar  (for a)
4 pkg. (12 oz.) + 1 cup Chocolate Chips  (for a, b, c)
2 cups + 500 g flour  (for c, a)
1 1/4 cups Molasses  (for a, b)
1 1/2 cups + 2 tblsp. Oil  (for a, b)
8 cups + 1 lb. Powdered Sugar  (for a*4, b)
2 1/2 tesp. + 1 dash Salt  (for a, b, c)
2 cups Sugar, and some for rolling  (for a*2, c)

Dairy and eggs:
1 cup + 3 tblsp. Butter  (for a, b, c)
1 lb. Cream Cheese  (for a, b)
7 Eggs  (for a*2, b, c)
1/4 cup kefir  (for c)

Fruit and nuts:
1/2 Banana  (for b)
4 cups Strawberries  (for b)

Other:
1/2 cup Water  (for a)
)");
}

}  // namespace
}  // namespace shelf
