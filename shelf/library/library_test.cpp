// The names over the book and the own recipes: an exact title of the book
// goes to the book, "mine/" keeps to the own recipes, and the own recipes
// laid out as the commands use them; read from a store, each command reads
// of it only what it asks for.
#include "shelf/library/library.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace shelf {
namespace {

namespace fs = std::filesystem;

OwnRecipe own(int number, const char* name) {
  OwnRecipe recipe;
  recipe.number = number;
  recipe.name = name;
  recipe.ingredients = {"1 cup flour", "2 eggs"};
  recipe.method = {{"", {"Bake."}}};
  return recipe;
}

std::vector<OwnRecipe> three_recipes() {
  return {own(2, "Carrot Cake"), own(5, "Grandma's Scones"), own(9, "Scones")};
}

// A store of these recipes in a folder of its own, where XDG_DATA_HOME points.
class StoreLibrary : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ovencraft-library-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    if (const char* was = std::getenv("XDG_DATA_HOME")) was_ = was;
    ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
  }
  void TearDown() override {
    if (was_) {
      ::setenv("XDG_DATA_HOME", was_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    fs::remove_all(folder_);
  }
  std::unique_ptr<OwnStore> kept(const std::vector<OwnRecipe>& recipes) {
    auto store = OwnStore::open(OwnStore::Access::change);
    store->change([&] {
      for (const OwnRecipe& recipe : recipes) store->add(recipe);
    });
    return store;
  }

  fs::path folder_;
  std::optional<std::string> was_;
};

void expect_names_reach_both(const Library& library) {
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
  EXPECT_EQ(library.recipe_count(catalogue::kOwnCategory), 3);
  EXPECT_EQ(library.recipes_of(catalogue::kOwnCategory).size(), 3u);
  EXPECT_EQ(library.all_recipes().size(), 95u);
  EXPECT_EQ(library.own_recipe(5)->name, "Grandma's Scones");
  EXPECT_EQ(library.own_recipe(4), nullptr);
  // A recipe named before all are read is the same recipe among them.
  EXPECT_EQ(library.recipes_of(catalogue::kOwnCategory)[0], library.recipes_named("mine/2").at(0));
}

TEST(Library, NamesReachTheBookAndTheOwnRecipes) {
  expect_names_reach_both(Library(three_recipes()));
}

TEST_F(StoreLibrary, NamesReachTheBookAndTheOwnRecipesOfTheStore) {
  kept(three_recipes());
  expect_names_reach_both(Library());
}

// What names one recipe, or lists them, reads no other recipe whole: a row
// damaged by another program is refused only by what reads it.
TEST_F(StoreLibrary, ARecipeIsReadAloneAndTheListReadsNamesOnly) {
  const auto store = kept(three_recipes());
  ASSERT_EQ(sqlite3_exec(store->handle(), "UPDATE recipe SET ingredients = '[' WHERE number = 5",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const Library library;
  const RecipeRef ref = library.recipes_named("mine/carrot cake").at(0);
  EXPECT_EQ(ref.recipe->title, "CARROT CAKE");
  EXPECT_EQ(library.recipe_marks(ref).lines[0][0].text, "1 cup flour");
  EXPECT_EQ(library.recipes_named("mine/9").at(0).recipe->title, "SCONES");
  EXPECT_EQ(library.recipe_count(catalogue::kOwnCategory), 3);
  std::vector<std::string> menu;
  for (const Library::MenuEntry& entry : library.menu_of(catalogue::kOwnCategory))
    menu.push_back(std::to_string(entry.number) + " " + entry.menu_title);
  EXPECT_EQ(menu, (std::vector<std::string>{"2 CARROT CAKE", "5 GRANDMA'S SCONES", "9 SCONES"}));
  EXPECT_EQ(library.collection_name(catalogue::kOwnCategory), "My Recipes");
  EXPECT_THROW(library.recipes_named("mine/5"), StoreFault);
  EXPECT_THROW(library.collection(catalogue::kOwnCategory), StoreFault);
}

TEST_F(StoreLibrary, NoStoreIsNoOwnRecipes) {
  const Library library;
  EXPECT_FALSE(library.has_own_store());
  EXPECT_EQ(library.recipe_count(catalogue::kOwnCategory), 0);
  EXPECT_TRUE(library.menu_of(catalogue::kOwnCategory).empty());
  EXPECT_TRUE(library.recipes_named("mine/1").empty());
  EXPECT_TRUE(library.recipes_named("mine/scones").empty());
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
