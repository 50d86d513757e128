// The JSON-LD of the recipes, and the plain text of a recipe against the
// printout it shares its lines with.
#include "shelf/formats/json_ld.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shelf/formats/recipe_text.h"
#include "shelf/library/library.h"
#include "testing/printout_test_support.h"

namespace shelf {
namespace {

TEST(JsonLd, EveryRecipeIsARecipeObject) {
  const auto all = nlohmann::json::parse(json_ld(the_book(), the_book().all_recipes()));
  ASSERT_TRUE(all.is_array());
  ASSERT_EQ(all.size(), 92u);
  for (const auto& recipe : all) {
    EXPECT_EQ(recipe["@context"], "https://schema.org");
    EXPECT_EQ(recipe["@type"], "Recipe");
    EXPECT_TRUE(recipe["recipeIngredient"].is_array());
    EXPECT_FALSE(recipe["recipeInstructions"].empty()) << recipe["name"];
  }
  EXPECT_EQ(all[2]["name"], "PEANUT BLOSSOM");
  EXPECT_EQ(all[91]["recipeCategory"], "Pies");
  const auto carrot =
      nlohmann::json::parse(json_ld(the_book(), the_book().recipes_named("cakes/29")));
  ASSERT_EQ(carrot.size(), 1u);
  EXPECT_EQ(carrot[0]["name"], "CARROT CAKE");
  EXPECT_EQ(carrot[0]["recipeCategory"], "Cakes and Frosting");
}

// The book's own unit words are written as recipe readers know them, in the
// ingredients and in the steps; no other word changes.
TEST(JsonLd, UnitsInTheirUsualSpelling) {
  const std::string all = json_ld(the_book(), the_book().all_recipes());
  EXPECT_EQ(all.find("tesp."), std::string::npos);
  EXPECT_EQ(all.find("tblsp."), std::string::npos);
  const auto peanut =
      nlohmann::json::parse(json_ld(the_book(), the_book().recipes_named("snacks/3")))[0];
  EXPECT_EQ(peanut["recipeIngredient"][5], "1 tsp. Vanilla");
}

// The printout of a category, without its heading, in the form of plain text:
// line feeds for the printer's line ends, no blanks at the line ends.
std::string printout_as_text(int category) {
  const std::string paper = catalogue::testing::printout_bytes(category);
  std::string text, line;
  int lines = 0;
  for (std::size_t at = 0; at < paper.size(); at = paper.find("\r\n", at) + 2) {
    line = paper.substr(at, paper.find("\r\n", at) - at);
    if (++lines <= 5) continue;  // the heading, its asterisks, three empty lines
    text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  }
  return text;
}

TEST(RecipeText, TheRecipesOfACategoryAreItsPrintout) {
  for (int category = 1; category <= 6; ++category) {
    std::string texts;
    for (const RecipeRef& ref : the_book().recipes_of(category)) {
      texts += (texts.empty() ? "" : "\n") + recipe_text(*ref.recipe);
    }
    EXPECT_EQ(texts, printout_as_text(category)) << "category " << category;
  }
}

}  // namespace
}  // namespace shelf
