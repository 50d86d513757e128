// The names over the book and the own recipes: an exact title of the book
// goes to the book, "mine/" keeps to the own recipes, and the own recipes
// laid out as the commands use them.
#include "shelf/library/library.h"

#include <gtest/gtest.h>

namespace shelf {
namespace {

OwnRecipe own(int number, const char* name) {
  OwnRecipe recipe;
  recipe.number = number;
  recipe.name = name;
  recipe.ingredients = {"1 cup flour", "2 eggs"};
  recipe.method = {{"", {"Bake."}}};
  return recipe;
}

TEST(Library, NamesReachTheBookAndTheOwnRecipes) {
  const Library library({own(2, "Carrot Cake"), own(5, "Grandma's Scones"), own(9, "Scones")});
  struct Case {
    const char* name;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"carrot cake", {"cakes/29"}},
      {"mine/carrot cake", {"mine/2"}},
      {"mine/2", {"mine/2"}},
      {"7/5", {"mine/5"}},
      {"mine/3", {}},
      {"Mine/ grandma", {"mine/5"}},
      {"grandma's scones", {"mine/5"}},
      {"scones", {"mine/9"}},
      {"grandma", {"mine/5"}},
      {"carrot", {"cakes/29", "mine/2"}},
      {"mine/cakes/29", {}},
      {"cakes/29*2", {"cakes/29"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found;
    for (const RecipeRef& ref : library.recipes_named(c.name)) found.push_back(ref.name());
    EXPECT_EQ(found, c.found) << c.name;
  }
  EXPECT_EQ(library.recipes_of(catalogue::kOwnCategory).size(), 3u);
  EXPECT_EQ(library.all_recipes().size(), 95u);
  EXPECT_EQ(library.own_recipe(5)->name, "Grandma's Scones");
  EXPECT_EQ(library.own_recipe(4), nullptr);
}

TEST(Library, OwnRecipesAreLaidOutInTheBooksForm) {
  const Library library({own(3, "Lemon Curd")});
  const RecipeRef ref = library.recipes_named("mine/3").at(0);
  EXPECT_EQ(ref.recipe->title, "LEMON CURD");
  ASSERT_EQ(ref.recipe->lines.size(), 4u);
  const catalogue::RecipeMarks& marks = library.recipe_marks(ref);
  EXPECT_EQ(marks.lines[1][0].text, "2 eggs");
  EXPECT_TRUE(marks.lines[1][0].whole_count);
  EXPECT_EQ(library.collection(catalogue::kOwnCategory).name, "My Recipes");
  EXPECT_FALSE(the_book().has_own_store());
}

TEST(Names, ARecipeNameIsReadInItsParts) {
  const RecipeName all = read_recipe_name("Mine/Carrot  Cake:frosting*1/2");
  EXPECT_TRUE(all.mine);
  EXPECT_EQ(all.name, "carrot cake");
  EXPECT_EQ(all.choice, "frosting");
  EXPECT_EQ(all.factor, "1/2");
  const RecipeName titled = read_recipe_name("Scones: the best * 2");
  EXPECT_FALSE(titled.mine);
  EXPECT_EQ(titled.name, "scones: the best");
  EXPECT_EQ(titled.choice, std::nullopt);
  EXPECT_EQ(titled.factor, "2");
}

}  // namespace
}  // namespace shelf
