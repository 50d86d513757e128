// The book's recipes found by the stems of words, only when every word is
// there, in the book's order, each with the line that shows why.
#include "shelf/library/search.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shelf {
namespace {

std::vector<std::string> names_of(const std::vector<Found>& found) {
  std::vector<std::string> names;
  for (const Found& f : found) names.push_back(f.recipe.name());
  return names;
}

bool finds(const std::vector<Found>& found, std::string_view name) {
  return std::any_of(found.begin(), found.end(),
                     [&](const Found& f) { return f.recipe.name() == name; });
}

TEST(Search, AWordFindsTheRecipesThatHoldItsStem) {
  struct Case {
    const char* word;
    std::vector<const char*> finds;
    std::vector<const char*> misses;
  };
  const Case cases[] = {
      {"eggs", {"snacks/3", "snacks/6"}, {}},          // "1 Egg"
      {"cherries", {"snacks/1", "snacks/17"}, {}},     // CHERRY BLINKS, "Cherry Pie Filling"
      {"cherry", {"snacks/1", "cakes/2"}, {}},         // "Cherries" too
      {"ice", {"snacks/4", "cookies/3"}, {}},          // "Ice Cream", "icing"
      {"APPLE", {"snacks/8", "pies/1"}, {"cakes/1"}},  // not "Applesauce"
      {"apples", {"snacks/8", "cakes/31"}, {}},
      {"pineapple", {"cakes/2"}, {"snacks/8"}},
      {"peach", {"pies/1"}, {}},  // "Peaches"
      {"350", {"snacks/7"}, {}},
      {"creme", {"fudge/3"}, {}},           // "Marshmallow Creme"
      {"pie", {"pies/2", "snacks/5"}, {}},  // "PASTRY of FRUIT PIES", "Pie Filling"
  };
  for (const Case& c : cases) {
    const auto found = search({c.word});
    for (const char* name : c.finds) EXPECT_TRUE(finds(found, name)) << c.word << " " << name;
    for (const char* name : c.misses) EXPECT_FALSE(finds(found, name)) << c.word << " " << name;
  }
  // In the book's order, by category and then number.
  const auto names = names_of(search({"apple"}));
  EXPECT_EQ(names, (std::vector<std::string>{"snacks/5", "snacks/8", "snacks/9", "cakes/11",
                                             "cakes/31", "pies/1"}));
}

TEST(Search, EveryWordMustBeInTheTitleOrTheText) {
  const auto carrot_cake = search({"carrot", "cake"});
  ASSERT_FALSE(carrot_cake.empty());
  for (const Found& found : carrot_cake) {
    std::string all(found.recipe.recipe->title);
    for (const auto& line : found.recipe.recipe->lines) all += " " + std::string(line.text);
    const auto terms = index_terms(all);
    for (const char* term : {"carrot", "cake"}) {
      EXPECT_NE(std::find(terms.begin(), terms.end(), term), terms.end())
          << found.recipe.name() << " " << term;
    }
  }
  EXPECT_TRUE(finds(carrot_cake, "cakes/29"));
  EXPECT_TRUE(search({"carrot", "rhubarb"}).empty());
  // Words that the index's queries would read as syntax are only words.
  EXPECT_EQ(names_of(search({"AND"})), names_of(search({"and"})));
  EXPECT_FALSE(search({"AND"}).empty());
  EXPECT_EQ(names_of(search({"cherry", "OR", "apple"})),
            names_of(search({"cherry", "or", "apple"})));
  EXPECT_TRUE(search({"app*"}).empty());
}

TEST(Search, TheLineShownIsTheFirstThatMatched) {
  auto line_of = [](const std::vector<Found>& found, std::string_view name) {
    for (const Found& f : found) {
      if (f.recipe.name() == name) return f.line;
    }
    return std::string("(not found)");
  };
  EXPECT_EQ(line_of(search({"raisins"}), "cookies/1"),
            "1 cup Chopped Raisins ..............6 tblsp. Water");
  EXPECT_EQ(line_of(search({"filling", "raisins"}), "cookies/1"),
            "Filling (make it first and let it cool)");
  EXPECT_EQ(line_of(search({"cutter"}), "cookies/1"),
            "Chill dough 1 hour.Roll 1/8 inch thick,cut with a 2 1/2 inch round cutter.");
  // A word that only the title holds shows the title.
  EXPECT_EQ(line_of(search({"buckle"}), "snacks/6"), "BLUEBERRY BUCKLE");
}

TEST(Search, InTheIngredientsOnly) {
  const auto names = names_of;
  // PEANUT BLOSSOM's "TOPPING" is a label, its kisses an ingredient.
  const auto topping = names(search({"topping"}));
  EXPECT_NE(std::find(topping.begin(), topping.end(), "snacks/3"), topping.end());
  const auto in_ingredients = names(search({"topping"}, SearchIn::ingredients));
  EXPECT_EQ(std::find(in_ingredients.begin(), in_ingredients.end(), "snacks/3"),
            in_ingredients.end());
  // The title alone does not count, and the line shown is the ingredient.
  EXPECT_TRUE(search({"buckle"}, SearchIn::ingredients).empty());
  const auto kisses = search({"kisses", "butter"}, SearchIn::ingredients);
  ASSERT_FALSE(kisses.empty());
  EXPECT_EQ(kisses.front().recipe.name(), "snacks/3");
  EXPECT_EQ(kisses.front().line, "1/2 cup Butter,soft");
  // An ingredient in the middle of a method line is shown without the method.
  struct Case {
    const char* word;
    const char* recipe;
    const char* ingredient;
  };
  const Case cases[] = {
      {"eggs", "cakes/3", "3 Eggs"},  // ADD 3 Eggs and beat 2 min. more.
      {"strawberries", "cakes/18", "1 qt. Strawberries"},
      // By the stem: the pudding comes first.
      {"pistachios", "cakes/25", "1 pkg. (3 3/4 oz.) Instant Pistachio Pudding"},
      {"shortening", "muffins/8", "1/3 cup Shortening"},
      {"pie", "pies/2", "PASTRY of FRUIT PIES (one crust)"},
  };
  for (const Case& c : cases) {
    const auto found = search({c.word}, SearchIn::ingredients);
    const auto in_recipe = std::find_if(
        found.begin(), found.end(), [&](const Found& f) { return f.recipe.name() == c.recipe; });
    ASSERT_NE(in_recipe, found.end()) << c.word << " " << c.recipe;
    EXPECT_EQ(in_recipe->line, c.ingredient);
  }
}

}  // namespace
}  // namespace shelf
