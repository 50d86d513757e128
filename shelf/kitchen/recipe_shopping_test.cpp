// What a recipe adds to a shopping list: of all 92 recipes nothing is lost
// (an ingredient is on one line, or its recipe's ingredients are, or it is
// offered as a choice); a used recipe is added by its share; a choice adds
// one alternative alone; and a recipe that names itself is refused.
#include "shelf/kitchen/recipe_shopping.h"

#include <gtest/gtest.h>

#include "catalogue/part_heading.h"
#include "shelf/kitchen/ingredient_line.h"
#include "shelf/library/library.h"
#include "shelf/library/names.h"

namespace shelf {
namespace {

std::string lower(std::string_view text) {
  std::string out;
  for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

ShopRecipe book_recipe(const RecipeRef& ref) {
  return {ref.recipe, &catalogue::recipe_marks(*ref.recipe), ref.name()};
}

const FindShopRecipe kFindInBook = [](std::string_view title) -> std::optional<ShopRecipe> {
  const std::vector<RecipeRef> found = the_book().recipes_named(title);
  if (found.size() != 1) return std::nullopt;
  return book_recipe(found[0]);
};

std::string shopped(std::initializer_list<std::string_view> typed) {
  ShopAsked asked;
  for (std::string_view word : typed) {
    const RecipeName name = read_recipe_name(word);
    const std::vector<RecipeRef> found = the_book().recipes_named(name);
    EXPECT_EQ(found.size(), 1u) << word;
    const Amount factor = name.factor ? *read_factor(*name.factor) : Amount(1);
    add_recipe(asked, book_recipe(found.at(0)), factor, std::string(word), name.choice,
               kFindInBook);
  }
  return asked.refused.empty() ? shopping_text(asked) : "refused: " + asked.refused;
}

// The entries of the recipe shopped for with each of its choices in turn.
std::vector<ShopEntry> each_choice(const RecipeRef& ref) {
  const catalogue::RecipeMarks& marks = catalogue::recipe_marks(*ref.recipe);
  ShopAsked asked;
  for (const int choice : marks.choices) {
    const catalogue::RecipeLine& line = ref.recipe->lines[static_cast<std::size_t>(choice)];
    const int first = marks.lines[static_cast<std::size_t>(choice)].front().column;
    const std::string name(catalogue::part_heading(
        line.text.substr(0, static_cast<std::size_t>(first - line.column))));
    add_recipe(asked, book_recipe(ref), Amount(1), ref.name(), name, kFindInBook);
  }
  EXPECT_TRUE(asked.refused.empty()) << asked.refused;
  return asked.entries;
}

// Every ingredient that the recipe lists itself is an entry of its own name.
TEST(RecipeShopping, NothingAnyRecipeListsIsLost) {
  ShopAsked asked;
  const std::vector<RecipeRef> book = the_book().all_recipes();
  for (const RecipeRef& ref : book) {
    add_recipe(asked, book_recipe(ref), Amount(1, 3), ref.name(), std::nullopt, kFindInBook);
  }
  ASSERT_TRUE(asked.refused.empty()) << asked.refused;
  ASSERT_GT(asked.entries.size(), 800u);
  ASSERT_EQ(asked.choices.size(), 1u);  // FRUIT PIES' fillings
  for (const RecipeRef& ref : book) {
    const catalogue::RecipeMarks& marks = catalogue::recipe_marks(*ref.recipe);
    for (std::string_view ingredient : catalogue::paper_ingredients(*ref.recipe)) {
      const bool listed = std::any_of(asked.entries.begin(), asked.entries.end(), [&](auto& e) {
        return e.ingredient.data() == ingredient.data() && e.recipe == ref.name();
      });
      const bool used = std::any_of(marks.uses.begin(), marks.uses.end(),
                                    [&](auto& use) { return use.ingredient == ingredient; });
      const std::vector<ShopEntry> chosen = each_choice(ref);
      const bool offered = std::any_of(chosen.begin(), chosen.end(), [&](auto& e) {
        return e.ingredient.data() == ingredient.data();
      });
      EXPECT_TRUE(listed || used || offered) << ref.name() << ": " << ingredient;
    }
  }
  const std::vector<ShopItem> list = shopping_list(asked.entries);
  std::vector<int> on_lines(asked.entries.size(), 0);
  for (const ShopItem& item : list) {
    EXPECT_EQ(item.line.find(" )"), std::string::npos) << item.line;
    for (std::size_t i : item.entries) {
      ++on_lines[i];
      const ShopEntry& entry = asked.entries[i];
      const IngredientLine line = read_ingredient_line(entry.ingredient);
      const std::string name(line.name.of(entry.ingredient));
      const std::string word = lower(name.substr(name.find_last_of(' ') + 1)).substr(0, 4);
      EXPECT_NE(lower(item.line).find(word), std::string::npos)
          << entry.ingredient << " on " << item.line;
      EXPECT_NE(item.line.find(entry.recipe), std::string::npos) << item.line;
    }
  }
  for (std::size_t i = 0; i < asked.entries.size(); ++i) {
    EXPECT_EQ(on_lines[i], 1) << asked.entries[i].recipe << ": " << asked.entries[i].ingredient;
  }
  EXPECT_LT(list.size(), asked.entries.size() / 4);  // most were added up
}

// A used recipe comes in by its share and under the name asked for; a
// choice alone, or all offered on one line; a name that is no choice refused.
TEST(RecipeShopping, UsedRecipesAndChoices) {
  struct Case {
    std::initializer_list<std::string_view> typed;
    std::vector<std::string_view> lines;  // each in the list
    std::vector<std::string_view> absent;
  };
  const Case cases[] = {
      // The pastry of FRUIT PIES is for two crusts: one is half of it.
      {{"blackberry pie"},
       {"1 1/2 cups Flour  (for blackberry pie)", "1/3 cup Shortening  (for blackberry pie)",
        "Fruit and nuts:\n5 cups Blackberries"},
       {"PASTRY", "Cherries", "one of"}},
      {{"blackberry pie*2"}, {"3 cups Flour  (for blackberry pie*2)"}, {"PASTRY"}},
      // One layer of YELLOW DELICATE CAKE's two, and the snack's own things.
      {{"snacks/4"},
       {"4 cups Strawberry Ice Cream", "1 1/4 cups Cake Flour"},
       {"YELLOW DELICATE CAKE"}},
      {{"pies/5"}, {"1 cup Flour", "1 cup Sugar"}, {"PIE SHELL", "Gelatin", "Eggnog"}},
      {{"cakes/12"}, {"1 tblsp. Cherry Juice", "Cream of Tartar"}, {"WHITE MOUNTAIN"}},
      {{"fruit pies:cherry"},
       {"4 cups pitted sour Cherries  (for fruit pies:cherry)", "1 1/3 cups Sugar",
        "2 1/3 cups Flour", "2 tblsp. Butter"},
       {"Apples", "Peaches", "Lemon", "Cinnamon", "Choose one"}},
      {{"pies/1:apple*1/2"},
       {"3 cups Apples", "1/4 tesp. Cinnamon", "1 1/2 tesp. Lemon Juice"},
       {"Cherries", "Berries", "Choose one"}},
      {{"pies/1"},
       {"Choose one:\none of: 6 cups sliced tart Apples, 4 cups pitted sour Cherries, 4 cups "
        "sliced Peaches, 4 cups Berries  (for pies/1; name one, as \"pies/1:apple\", for all it "
        "needs)\n",
        "2 cups Flour  (for pies/1)"},
       {"Sugar", "Cinnamon"}},
      {{"pies/1:plum"},
       {"refused: pies/1 has no choice \"plum\" (its choices: apple, cherry, peach, berry)"},
       {}},
      {{"cakes/29:cherry"}, {"refused: cakes/29 has no choices"}, {}},
  };
  for (const Case& c : cases) {
    const std::string text = shopped(c.typed);
    for (std::string_view line : c.lines) {
      EXPECT_NE(text.find(line), std::string::npos) << *c.typed.begin() << ": " << line << "\n"
                                                    << text;
    }
    for (std::string_view absent : c.absent) {
      EXPECT_EQ(text.find(absent), std::string::npos) << *c.typed.begin() << ": " << absent;
    }
  }
}

// Two recipes that name each other: the first refused in one line.
TEST(RecipeShopping, ARecipeThatNamesItselfIsRefused) {
  static constexpr catalogue::RecipeLine lines_a[] = {{"1 cup Flour"}, {"1 B"}};
  static constexpr catalogue::RecipeLine lines_b[] = {{"half an A"}};
  static constexpr catalogue::MarkedIngredient flour[] = {{"1 cup Flour", 1}};
  static constexpr catalogue::MarkedIngredient b[] = {{"1 B", 1}};
  static constexpr catalogue::MarkedIngredient a[] = {{"half an A", 1}};
  static constexpr catalogue::LineIngredients by_line_a[] = {flour, b};
  static constexpr catalogue::LineIngredients by_line_b[] = {a};
  static constexpr catalogue::UsedRecipe uses_a[] = {{"1 B", "B", "", 1, 1}};
  static constexpr catalogue::UsedRecipe uses_b[] = {{"half an A", "A", "", 1, 2}};
  const catalogue::Recipe recipe_a{"A", "A", 1, 1, lines_a};
  const catalogue::Recipe recipe_b{"B", "B", 1, 1, lines_b};
  const catalogue::RecipeMarks marks_a{by_line_a, {}, "", {}, "", "", uses_a};
  const catalogue::RecipeMarks marks_b{by_line_b, {}, "", {}, "", "", uses_b};
  const FindShopRecipe find = [&](std::string_view title) -> std::optional<ShopRecipe> {
    if (title == "A") return ShopRecipe{&recipe_a, &marks_a, "mine/1"};
    return ShopRecipe{&recipe_b, &marks_b, "mine/2"};
  };
  ShopAsked asked;
  add_recipe(asked, {&recipe_a, &marks_a, "mine/1"}, Amount(1), "mine/1", std::nullopt, find);
  EXPECT_EQ(asked.refused,
            "mine/1 names itself through mine/2: its ingredients cannot be added up");
}

}  // namespace
}  // namespace shelf
