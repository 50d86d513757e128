// Ingredients cut into amount, unit, name and note, and the units' usual spellings.
#include "catalogue/ingredient_parts.h"

#include <gtest/gtest.h>

namespace catalogue {
namespace {

// Each row sends one ingredient whole through split_ingredient and compares all four fields at
// once with the defaulted equality of IngredientParts, so a word that lands in the wrong field
// fails its row.
TEST(IngredientParts, AmountUnitNameAndNote) {
  struct Case {
    const char* ingredient;
    IngredientParts parts;
  };
  // In "1 pkg. (10 oz.) Frozen Strawberries,partly thawed" the bracket goes to the note first, but
  // read_name then puts the comma remark ahead of it, which gives "partly thawed, 10 oz.". In
  // "12oz. Nuts" the number is followed by "o", neither a blank nor a bracket, so the amount is
  // dropped and no unit is looked for.
  const Case cases[] = {
      {"2 Cups Flour", {"2", "Cups", "Flour", ""}},
      {"1/2 cup Shortening", {"1/2", "cup", "Shortening", ""}},
      {"2 1/4 cups Flour", {"2 1/4", "cups", "Flour", ""}},
      {"1 tesp. Vanilla", {"1", "tesp.", "Vanilla", ""}},
      {"1 1/2 tblsp. Milk", {"1 1/2", "tblsp.", "Milk", ""}},
      {"3 Eggs", {"3", "", "Eggs", ""}},
      {"4 Egg Whites", {"4", "", "Egg Whites", ""}},
      {"7-8 tblsp. cold Water", {"7-8", "tblsp.", "cold Water", ""}},
      {"4 to 4 1/2 Cups Flour", {"4 to 4 1/2", "Cups", "Flour", ""}},
      {"1/2 cup Butter,soft", {"1/2", "cup", "Butter", "soft"}},
      {"1 Egg,well beaten", {"1", "", "Egg", "well beaten"}},
      {"3 Cups Peeled,chopped Apples", {"3", "Cups", "Peeled,chopped Apples", ""}},
      {"1 pkg. (12 oz.) Chocolate Chips", {"1", "pkg.", "Chocolate Chips", "12 oz."}},
      {"1 pkg.(12 oz.) Chocolate Chips", {"1", "pkg.", "Chocolate Chips", "12 oz."}},
      {"1 can (14 oz.) Sweetened Condensed Milk",
       {"1", "can", "Sweetened Condensed Milk", "14 oz."}},
      {"1 pkg. (10 oz.) Frozen Strawberries,partly thawed",
       {"1", "pkg.", "Frozen Strawberries", "partly thawed, 10 oz."}},
      {"6 cups sliced tart Apples (about 6 medium)",
       {"6", "cups", "sliced tart Apples", "about 6 medium"}},
      {"8 oz. Cream Cheese", {"8", "oz.", "Cream Cheese", ""}},
      {"Dash of Salt", {"", "", "Dash of Salt", ""}},
      {"PASTRY of FRUIT PIES (two crust)", {"", "", "PASTRY of FRUIT PIES", "two crust"}},
      {"2 cups Chopped Raisins", {"2", "cups", "Chopped Raisins", ""}},
      {"12oz. Nuts", {"", "", "12oz. Nuts", ""}},  // no blank after the number: no amount
  };
  for (const Case& c : cases) EXPECT_EQ(split_ingredient(c.ingredient), c.parts) << c.ingredient;
}

TEST(IngredientParts, TheBooksOwnUnitsInTheirUsualSpelling) {
  EXPECT_EQ(usual_unit("tesp."), "tsp.");
  EXPECT_EQ(usual_unit("tblsp."), "tbsp.");
  EXPECT_EQ(usual_unit("Cups"), "Cups");
  EXPECT_EQ(with_usual_units("2 tesp. Soda,1 tblsp. Flour"), "2 tsp. Soda,1 tbsp. Flour");
  EXPECT_EQ(with_usual_units("Drop by rounded tesp. on sheet"), "Drop by rounded tsp. on sheet");
  // Only the character before a unit is checked: "atesp." stays because a letter precedes the
  // match, while "tesp.x" changes whatever follows the full stop.
  EXPECT_EQ(with_usual_units("the tesp.x and atesp."), "the tsp.x and atesp.");
}

}  // namespace
}  // namespace catalogue
