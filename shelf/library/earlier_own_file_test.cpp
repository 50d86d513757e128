// The own file of the release before, read into OwnRecipes under their
// numbers: ingredients, the steps under their headings, the yield.
#include "shelf/library/earlier_own_file.h"

#include <gtest/gtest.h>

namespace shelf {
namespace {

constexpr const char* kHeader =
    "# Your own recipes\n"
    "category 7: MY RECIPES\n"
    "name: My Recipes\n"
    "heading column: 35\n"
    "menu gap: no\n\n";

TEST(EarlierOwnFile, ItsRecipesBecomeOwnRecipesUnderTheirNumbers) {
  // The first "|" stands between ingredients and steps, the second just before a heading; neither
  // may leave an empty part behind.
  const std::string file = std::string(kHeader) +
                           "recipe 1: LEMON CURD\n"
                           "title column: 35\n"
                           "yield: 2 cups\n"
                           "+|3 lemons\n"
                           "!+|3 eggs\n"
                           "|\n"
                           "|Cook gently,\n"
                           "|stirring.\n"
                           "|\n"
                           "=|Jars\n"
                           "|Pour into jars.\n"
                           "\n"
                           "recipe 2: PLAIN\n"
                           "title column: 37\n"
                           "+|1 egg\n";
  const EarlierOwnFile earlier = earlier_own_recipes("my-recipes.txt", file);
  ASSERT_EQ(earlier.fault, "");
  ASSERT_EQ(earlier.recipes.size(), 2u);
  const OwnRecipe& curd = earlier.recipes[0];
  EXPECT_EQ(curd.number, 1);
  EXPECT_EQ(curd.name, "LEMON CURD");
  EXPECT_EQ(curd.yield, "2 cups");
  EXPECT_EQ(curd.ingredients, (std::vector<std::string>{"3 lemons", "3 eggs"}));
  // Lines are not joined into sentences: "Cook gently," and "stirring." stay two steps of the part
  // without a heading, and "Jars" opens the second part.
  EXPECT_EQ(curd.method, (std::vector<MethodPart>{{"", {"Cook gently,", "stirring."}},
                                                  {"Jars", {"Pour into jars."}}}));
  EXPECT_EQ(curd.source, "my-recipes.txt");
  EXPECT_EQ(earlier.recipes[1].number, 2);
  // With nothing but an ingredient, the method has no part at all, rather than one with no steps.
  EXPECT_TRUE(earlier.recipes[1].method.empty());
}

TEST(EarlierOwnFile, OneThatBreaksARuleIsToldWithItsLine) {
  const std::string file = std::string(kHeader) + "recipe 1: LONG\n|" + std::string(80, 'x') + "\n";
  // No file is opened here; the path only shows that the fault begins with the name it was given.
  const EarlierOwnFile earlier = earlier_own_recipes("/h/my-recipes.txt", file);
  EXPECT_TRUE(earlier.recipes.empty());
  EXPECT_EQ(earlier.fault,
            "/h/my-recipes.txt:8: category 7, recipe 1 (LONG): the line is longer than 76 "
            "characters");
  // The folder is missing too, which the system reports as ENOENT, just as for a missing file.
  EXPECT_FALSE(read_earlier_own_file("/nonexistent/my-recipes.txt").exists);
}

}  // namespace
}  // namespace shelf
