// A shopping list: the same ingredient in convertible measures added up in
// the handiest unit, counts added and eggs kept whole, what cannot be added
// up on lines of its own, each line with its recipes; and of all 92 recipes,
// every ingredient on exactly one line, with its recipe.
#include "shelf/kitchen/shopping_list.h"

#include <gtest/gtest.h>

#include "catalogue/ingredient_parts.h"
#include "catalogue/ingredients.h"
#include "shelf/library/library.h"
#include "shelf/library/names.h"

namespace shelf {
namespace {

std::string lower(std::string_view text) {
  std::string out;
  for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> lines_of(const std::vector<ShopItem>& items) {
  std::vector<std::string> lines;
  for (const ShopItem& item : items) lines.push_back(item.line);
  return lines;
}

TEST(ShoppingList, AddsUpWhatCanBeAddedUp) {
  const ShopEntry entries[] = {
      {"1/2 cup Butter,soft", Amount(1), Count::any, "a"},
      {"2 tblsp. butter", Amount(1), Count::any, "b"},
      {"1 Cup Sugar", Amount(2), Count::any, "a*2"},
      {"1/2 cup Brown Sugar,packed", Amount(1), Count::any, "a"},
      {"1 Egg", Amount(3, 2), Count::whole, "a*2"},
      {"3 Eggs,beaten", Amount(1), Count::any, "b"},
      {"8 oz. Cream Cheese", Amount(1), Count::any, "a"},
      {"1 lb. Cream Cheese", Amount(1, 2), Count::any, "b"},
      {"1 pkg.(12 oz.) Chocolate Chips", Amount(1), Count::any, "a"},
      {"1 pkg.(12 oz.) Chocolate Chips", Amount(2), Count::any, "b"},
      {"Dash of Salt", Amount(1), Count::any, "a"},
      {"1/2 tesp. Salt", Amount(1), Count::any, "b"},
      {"7-8 tblsp. cold Water", Amount(1), Count::any, "a"},
      {"1 qt. Strawberries", Amount(1), Count::any, "b"},
      {"2 Bananas,sliced", Amount(1, 4), Count::any, "b"},
  };
  // In the order of the names; Sugar and Brown Sugar are two things.
  EXPECT_EQ(lines_of(shopping_list(entries)), (std::vector<std::string>{
                                                  "1/2 Banana  (for b)",
                                                  "1/2 cup Brown Sugar  (for a)",
                                                  "5/8 cup Butter  (for a, b)",
                                                  "1 pkg.(12 oz.) Chocolate Chips  (for a)",
                                                  "2 pkg.(12 oz.) Chocolate Chips  (for b)",
                                                  "7-8 tblsp. cold Water  (for a)",
                                                  "1 lb. Cream Cheese  (for a, b)",
                                                  "Dash of Salt  (for a)",
                                                  "5 Eggs  (for a*2, b)",
                                                  "1/2 tesp. Salt  (for b)",
                                                  "1 qt. Strawberries  (for b)",
                                                  "2 cups Sugar  (for a*2)",
                                              }));
}

TEST(ShoppingList, NothingAnyRecipeListsIsLost) {
  std::vector<ShopEntry> entries;
  for (const RecipeRef& ref : the_book().all_recipes()) {
    for (std::string_view ingredient : catalogue::paper_ingredients(*ref.recipe)) {
      entries.push_back({ingredient, Amount(1), Count::any, ref.name()});
    }
  }
  ASSERT_GT(entries.size(), 800u);
  const std::vector<ShopItem> list = shopping_list(entries);
  std::vector<int> on_lines(entries.size(), 0);
  for (const ShopItem& item : list) {
    for (std::size_t i : item.entries) {
      ++on_lines[i];
      // Its name (less the last word's plural) stands on the line, in any case.
      const std::string name = lower(catalogue::split_ingredient(entries[i].ingredient).name);
      EXPECT_NE(lower(item.line).find(name.substr(0, name.size() - 1)), std::string::npos)
          << entries[i].ingredient << " on " << item.line;
      EXPECT_NE(item.line.find(entries[i].recipe), std::string::npos) << item.line;
    }
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(on_lines[i], 1) << entries[i].recipe << ": " << entries[i].ingredient;
  }
  EXPECT_LT(list.size(), entries.size());  // some were added up
}

}  // namespace
}  // namespace shelf
