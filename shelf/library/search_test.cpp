// Whole words with their plurals, and recipes found only when every word is there.
#include "shelf/library/search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shelf/library/library.h"

namespace shelf {
namespace {

TEST(Search, WholeWordsAndTheirPlurals) {
  struct Case {
    const char* text;
    const char* word;
    bool holds;
  };
  const Case cases[] = {
      {"4 cups sliced Apples", "apple", true},
      {"APPLE CRISP", "apple", true},
      {"2 cups Applesauce", "apple", false},
      {"1 cup Pineapple", "apple", false},
      {"Apples,cut in pieces", "apple", true},
      {"1 can Cherries", "cherry", true},
      {"1 cup Cherry pie filling", "cherries", false},
      {"2 Peaches", "peach", true},
      {"1 cup Nuts", "nut", true},
      {"Bake at 350", "350", true},
      {"1/2 cup Sugar", "2", true},
      {"Sugar", "sugars", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(holds_word(c.text, c.word), c.holds) << c.text << " / " << c.word;
  }
  EXPECT_EQ(words_of("OLU'S SURPRISE, 1/2 cup"),
            (std::vector<std::string>{"olu", "s", "surprise", "1", "2", "cup"}));
}

TEST(Search, EveryWordMustBeInTheTitleOrTheText) {
  const auto carrot_cake = search(the_book(), {"carrot", "cake"});
  ASSERT_FALSE(carrot_cake.empty());
  for (const Found& found : carrot_cake) {
    std::string all(found.recipe.recipe->title);
    for (const auto& line : found.recipe.recipe->lines) all += " " + std::string(line.text);
    EXPECT_TRUE(holds_word(all, "carrot") && holds_word(all, "cake")) << found.recipe.name();
  }
  EXPECT_TRUE(std::any_of(carrot_cake.begin(), carrot_cake.end(),
                          [](const Found& f) { return f.recipe.name() == "cakes/29"; }));
  EXPECT_TRUE(search(the_book(), {"carrot", "rhubarb"}).empty());
}

TEST(Search, TheLineShownIsTheFirstThatMatched) {
  auto line_of = [](const std::vector<Found>& found, std::string_view name) {
    for (const Found& f : found) {
      if (f.recipe.name() == name) return f.line;
    }
    return std::string_view("(not found)");
  };
  EXPECT_EQ(line_of(search(the_book(), {"raisins"}), "cookies/1"),
            "2 cups Chopped Raisins .............3/4 cup Water");
  EXPECT_EQ(line_of(search(the_book(), {"filling", "raisins"}), "cookies/1"),
            "Filling (make it first and let it cool)");
  EXPECT_EQ(line_of(search(the_book(), {"cutter"}), "cookies/1"),
            "Chill dough 1 hour.Roll 1/8 inch thick,cut with a 2 1/2 inch round cutter.");
  // A word that only the title holds shows the title.
  EXPECT_EQ(line_of(search(the_book(), {"buckle"}), "snacks/6"), "BLUEBERRY BUCKLE");
}

TEST(Search, InTheIngredientsOnly) {
  auto names = [](const std::vector<Found>& found) {
    std::vector<std::string> all;
    for (const Found& f : found) all.push_back(f.recipe.name());
    return all;
  };
  // PEANUT BLOSSOM's "TOPPING" is a label, its kisses an ingredient.
  const auto topping = names(search(the_book(), {"topping"}));
  EXPECT_NE(std::find(topping.begin(), topping.end(), "snacks/3"), topping.end());
  const auto in_ingredients = names(search(the_book(), {"topping"}, SearchIn::ingredients));
  EXPECT_EQ(std::find(in_ingredients.begin(), in_ingredients.end(), "snacks/3"),
            in_ingredients.end());
  // The title alone does not count, and the line shown is the ingredient.
  EXPECT_TRUE(search(the_book(), {"buckle"}, SearchIn::ingredients).empty());
  const auto kisses = search(the_book(), {"kisses", "butter"}, SearchIn::ingredients);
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
      {"pistachios", "cakes/25", "1/2 Cup chopped Pistachios"},
      {"shortening", "muffins/8", "1/3 cup Shortening"},
  };
  for (const Case& c : cases) {
    const auto found = search(the_book(), {c.word}, SearchIn::ingredients);
    const auto in_recipe = std::find_if(
        found.begin(), found.end(), [&](const Found& f) { return f.recipe.name() == c.recipe; });
    ASSERT_NE(in_recipe, found.end()) << c.word << " " << c.recipe;
    EXPECT_EQ(in_recipe->line, c.ingredient);
  }
}

}  // namespace
}  // namespace shelf
