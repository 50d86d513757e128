// The JSON-LD of the recipes, their instructions and yields, and the plain
// text of a recipe against the printout it shares its lines with.
#include "shelf/json_ld.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "shelf/recipe_text.h"
#include "testing/printout_test_support.h"

namespace shelf {
namespace {

using catalogue::Media;
using catalogue::Recipe;
using catalogue::RecipeLine;

// The array is parsed back from the text json_ld writes, so the checks hold for the output itself.
// The size is asserted before the loop because all[2] and all[91] below need that many entries; 91
// is the last of 92.
TEST(JsonLd, EveryRecipeIsARecipeObject) {
  const auto all = nlohmann::json::parse(json_ld(all_recipes()));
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
  // One recipe still comes as an array, here of size 1, hence carrot[0].
  const auto carrot = nlohmann::json::parse(json_ld(recipes_named("cakes/29")));
  ASSERT_EQ(carrot.size(), 1u);
  EXPECT_EQ(carrot[0]["name"], "CARROT CAKE");
  EXPECT_EQ(carrot[0]["recipeCategory"], "Cakes and Frosting");
}

// instruction_steps and recipe_yield read nothing of a recipe but its lines, so the other fields
// may hold anything.
Recipe hand_made(std::span<const RecipeLine> lines) {
  return Recipe{"X", "X", 1, 1, lines};
}

TEST(JsonLd, InstructionsAreTheParagraphsOfTheLinesThatNameNoIngredient) {
  constexpr std::string_view listed[] = {"1 cup Sugar", "1 tblsp. Flour", "1 Egg",
                                         "1 tesp. Lemon Juice"};
  // "1 Egg." ends a paragraph, since only a stop is left once the ingredient is blanked out; the
  // "Cook" line keeps other words and stays whole. The screen-only heading is skipped, and the
  // asterisks are dropped without ending the paragraph, so "TOPPING" runs on into "Cook until
  // thick."
  const RecipeLine lines[] = {
      {"CREAM", 1, Media::both},
      {"1 cup Sugar ........1 tblsp. Flour", 1, Media::both},
      {"1 Egg.", 1, Media::both},
      {"Beat well   and pour into", 1, Media::both},
      {"a greased pan.  ", 1, Media::both},
      {"", 1, Media::both},
      {"**TOPPING**", 29, Media::screen_only},
      {"  TOPPING  ", 1, Media::paper_only},
      {"***********", 1, Media::paper_only},
      {"Cook until thick. Add 1 tesp. Lemon Juice.", 1, Media::both},
      {"Sprinkle on top.", 1, Media::both},
  };
  // One entry for each line, the screen-only one included, because both lists are read with the
  // same index: the lemon juice at index 9 belongs to the "Cook" line. Each pair is a start in
  // `listed` and a count.
  const catalogue::LineIngredients by_line[] = {
      {}, {listed, 2}, {listed + 2, 1}, {}, {}, {}, {}, {}, {}, {listed + 3, 1}, {},
  };
  EXPECT_EQ(instruction_steps(hand_made(lines), by_line),
            (std::vector<std::string>{
                "CREAM", "Beat well and pour into a greased pan.",
                "TOPPING Cook until thick. Add 1 tesp. Lemon Juice. Sprinkle on top."}));
}

TEST(JsonLd, TheYieldIsTheRecipesOwnSentence) {
  struct Case {
    const char* line;
    std::optional<std::string> yield;
  };
  // "min.Makes" counts because a stop, not a letter, comes before the word; the "e" in "Remakes"
  // rules it out. "12-15. For" ends at the stop before a capital, while "doz. soft" reads on.
  const Case cases[] = {
      {"Bake on greased sheet at 375 for 10-12 min.Makes about 3 doz.", "Makes about 3 doz."},
      {"Makes 12-15. For drop biscuits use 1 cup milk,drop by spoonfuls on", "Makes 12-15."},
      {"Makes about 3 1/2 doz. soft puffs.", "Makes about 3 1/2 doz. soft puffs."},
      {"Cool and cut in squares. Serves 9.", "Serves 9."},
      {"Chill and cut,makes 15 servings.", "makes 15 servings."},
      {"Bake at 350 for 30 min.", {}},
      {"Remakes nothing.", {}},
  };
  for (const Case& c : cases) {
    const RecipeLine lines[] = {{c.line, 1, Media::both}};
    EXPECT_EQ(recipe_yield(hand_made(lines)), c.yield) << c.line;
  }
}

// The printout of a category, without its heading, in the form of plain text:
// line feeds for the printer's line ends, no blanks at the line ends.
std::string printout_as_text(int category) {
  const std::string paper = catalogue::testing::printout_bytes(category);
  std::string text, line;
  int lines = 0;
  // Each step goes past a "\r\n" to the next line's start, so the printout has to end with one for
  // the loop to stop.
  for (std::size_t at = 0; at < paper.size(); at = paper.find("\r\n", at) + 2) {
    line = paper.substr(at, paper.find("\r\n", at) - at);
    if (++lines <= 5) continue;  // the heading, its asterisks, three empty lines
    // For a line of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, which
    // leaves an empty line.
    text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  }
  return text;
}

TEST(RecipeText, TheRecipesOfACategoryAreItsPrintout) {
  for (int category = 1; category <= 6; ++category) {
    std::string texts;
    for (const RecipeRef& ref : recipes_of(category)) {
      texts += (texts.empty() ? "" : "\n") + recipe_text(*ref.recipe);
    }
    // Comparing the joined text also catches a recipe left out or out of order.
    EXPECT_EQ(texts, printout_as_text(category)) << "category " << category;
  }
}

}  // namespace
}  // namespace shelf
