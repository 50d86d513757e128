// Own recipes as real sites write their ingredients (Unicode fractions,
// units spelled out, metric, packages of a size, ranges, sticks), scaled at
// 1/2 and 2 as show --scale gives them, every line of each checked.
#include <gtest/gtest.h>

#include "shelf/formats/recipe_text.h"
#include "shelf/kitchen/scaled_recipe.h"
#include "shelf/library/library.h"
#include "shelf/library/own_recipe.h"

namespace shelf {
namespace {

// Each case is one whole recipe: scaled_lines sends its ingredients through Library and
// ScaledRecipe, and the text that comes out must equal what shown builds from `half` or `twice`.
// The lines of a case affect each other, because spoons are spelled as the recipe spells them:
// beside "1 teaspoon ground cinnamon" half an egg white is measured as "1 tablespoon", while a
// recipe that names no spoon gets "tblsp.". Moving a line to another case can therefore change
// what is expected of it.
struct Case {
  std::vector<std::string> ingredients;
  std::vector<std::string> half;   // the ingredient lines at 1/2
  std::vector<std::string> twice;  // at 2
};

// The whole text show gives, with these ingredient lines.
std::string shown(const std::vector<std::string>& lines) {
  // This frame has to match a recipe named "Test" with the factor text "F". No second note follows
  // the scale line, so a case also fails if piece_note has something to say.
  std::string text = "TEST\n****\nScaled by F: the pan size and the times are the original's.\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + "\nMix.\n";
}

// The marks come from the library, not from the test, so finding the ingredients in each line is
// tested along with scaling them. The result is a string of its own because the texts of `scaled`
// end with this function.
std::string scaled_lines(const std::vector<std::string>& ingredients, Amount factor) {
  OwnRecipe own;
  own.number = 1;
  own.name = "Test";
  own.ingredients = ingredients;
  // The one step that shown writes after the blank line; change the two together.
  own.method = {{"", {"Mix."}}};
  // Declared before `scaled` and so destroyed after it: the recipe that `scaled` is made from is
  // reached through this library.
  const Library library({own});
  const std::vector<RecipeRef> found = library.recipes_named("mine/1");
  // A failed EXPECT_EQ does not stop the test, so the lookups below use at(0), which throws on an
  // empty result.
  EXPECT_EQ(found.size(), 1u);
  const ScaledRecipe scaled(*found.at(0).recipe, library.recipe_marks(found.at(0)), factor, "F");
  return recipe_text(scaled.recipe());
}

// Checked by hand: each amount in kitchen measures at the factor, a
// fraction of one character read as any, sizes and notes kept, eggs whole
// with how to measure their part, a package used in part saying so.
TEST(ScaledOwnRecipe, RealShapesScaledLineByLine) {
  // Half of 3/4 cup is 6 tablespoons, written 1/4 cup + 2 tablespoons; half of 1/3 cup is 2 2/3
  // tablespoons, so 2 tablespoons + 2 teaspoons. Twice 2-3 tablespoons is 4 to 6, which passes
  // into cups, and the hyphen becomes " to ". Half of 3 eggs is 1 1/2, so 2 are listed and only
  // part of the last is used. Not every half is exact: 125 ml is given as 130 ml, and 1/8 teaspoon
  // stays 1/8 teaspoon.
  const Case cases[] = {
      {{"1 ½ cups all-purpose flour", "¾ cup (1 ½ sticks) unsalted butter, softened",
        "1 teaspoon vanilla extract"},
       {"3/4 cup all-purpose flour",
        "1/4 cup + 2 tablespoons (3/4 stick) unsalted butter, softened",
        "1/2 teaspoon vanilla extract"},
       {"3 cups all-purpose flour", "1 1/2 cups (3 sticks) unsalted butter, softened",
        "2 teaspoons vanilla extract"}},
      {{"2 (8 ounce) packages cream cheese, softened", "1 (14-ounce) can sweetened condensed milk",
        "3 large eggs"},
       {"1 (8 ounce) package cream cheese, softened",
        "1 (14-ounce) can sweetened condensed milk (use 1/2)",
        "2 large eggs (1 1/2: beat the last and use 1 1/2 tblsp.)"},
       {"4 (8 ounce) packages cream cheese, softened", "2 (14-ounce) cans sweetened condensed milk",
        "6 large eggs"}},
      {{"250 g plain flour", "100ml double cream", "1 kg strawberries, hulled"},
       {"125 g plain flour", "50 ml double cream", "500 g strawberries, hulled"},
       {"500 g plain flour", "200 ml double cream", "2 kg strawberries, hulled"}},
      {{"2-3 tablespoons milk", "Pinch of salt", "1/2 cup granulated sugar"},
       {"1-1 1/2 tablespoons milk", "Pinch of salt", "1/4 cup granulated sugar"},
       {"1/4 cup to 1/4 cup + 2 tablespoons milk", "Pinch of salt", "1 cup granulated sugar"}},
      {{"2 cups (240g) flour", "½ teaspoon baking soda", "1 stick butter, melted"},
       {"1 cup (120 g) flour", "1/4 teaspoon baking soda", "1/2 stick butter, melted"},
       {"4 cups (480 g) flour", "1 teaspoon baking soda", "2 sticks butter, melted"}},
      {{"Zest of 1 lemon", "3 cups whole milk", "2 ½ cups confectioners’ sugar"},
       {"Zest of 1 lemon", "1 1/2 cups whole milk", "1 1/4 cups confectioners’ sugar"},
       {"Zest of 1 lemon", "6 cups whole milk", "5 cups confectioners’ sugar"}},
      {{"1/4 tsp. kosher salt", "2 large egg yolks", "1 1/3 cups heavy cream"},
       {"1/8 tesp. kosher salt", "1 large egg yolk", "2/3 cup heavy cream"},
       {"1/2 tesp. kosher salt", "4 large egg yolks", "2 2/3 cups heavy cream"}},
      {{"4 ounces bittersweet chocolate, chopped", "1 pound ground beef", "2 Tbsp olive oil"},
       {"2 ounces bittersweet chocolate, chopped", "1/2 pound ground beef", "1 tblsp. olive oil"},
       {"8 ounces bittersweet chocolate, chopped", "2 pounds ground beef", "1/4 cup olive oil"}},
      {{"1 envelope (1/4 oz) active dry yeast", "1 1/4 cups warm water (110°F)",
        "3 1/2 to 4 cups bread flour"},
       {"1 envelope (1/4 oz) active dry yeast (use 1/2)", "1/2 cup + 2 tblsp. warm water (110°F)",
        "1 3/4 to 2 cups bread flour"},
       {"2 envelopes (1/4 oz) active dry yeast", "2 1/2 cups warm water (110°F)",
        "7 to 8 cups bread flour"}},
      {{"1/3 cup packed light brown sugar", "1 egg white", "1 teaspoon ground cinnamon"},
       {"2 tablespoons + 2 teaspoons packed light brown sugar",
        "1 egg white (1/2: beat it and use 1 tablespoon)", "1/2 teaspoon ground cinnamon"},
       {"2/3 cup packed light brown sugar", "2 egg whites", "2 teaspoons ground cinnamon"}},
      {{"250 ml buttermilk", "2 tsp baking powder", "1 (15 oz.) can pumpkin puree"},
       {"130 ml buttermilk", "1 tesp. baking powder", "1 (15 oz.) can pumpkin puree (use 1/2)"},
       {"500 ml buttermilk", "1 tblsp. + 1 tesp. baking powder", "2 (15 oz.) cans pumpkin puree"}},
      {{"6 tablespoons cold unsalted butter, cubed", "1 large egg, beaten",
        "1/8 teaspoon ground nutmeg"},
       {"3 tablespoons cold unsalted butter, cubed",
        "1 large egg (1/2: beat it and use 1 1/2 tablespoons), beaten",
        "1/8 teaspoon ground nutmeg"},
       {"3/4 cup cold unsalted butter, cubed", "2 large eggs, beaten",
        "1/4 teaspoon ground nutmeg"}},
  };
  // Whole texts are compared, so a lost, added or reordered line fails as well. The first
  // ingredient names the case in a failure, so a case needs at least one.
  for (const Case& c : cases) {
    EXPECT_EQ(scaled_lines(c.ingredients, Amount(1, 2)), shown(c.half)) << c.ingredients[0];
    EXPECT_EQ(scaled_lines(c.ingredients, Amount(2)), shown(c.twice)) << c.ingredients[0];
  }
}

}  // namespace
}  // namespace shelf
