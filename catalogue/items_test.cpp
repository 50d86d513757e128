// Runs of catalogue items: those of the compiled-in arrays and those made at
// run time read alike, as the items they hold and no more.
#include "catalogue/items.h"

#include <gtest/gtest.h>

#include <vector>

#include "catalogue/catalogue.h"

namespace catalogue {
namespace {

// Walks the run with begin() and end(), so comparing its result tests iteration, apart from the
// indexing tested further down.
std::vector<std::string_view> texts_of(const RecipeLines& lines) {
  std::vector<std::string_view> texts;
  for (const RecipeLine& line : lines) texts.push_back(line.text);
  return texts;
}

TEST(Items, ReadAsTheItemsTheyHold) {
  // Items keeps a pointer to these lines and copies none of them, so the array has to outlive the
  // cases built on it.
  const RecipeLine held[] = {
      {"CREAM", 1, Media::both}, {"1 Egg", 1, Media::both}, {"Beat well.", 1, Media::paper_only}};
  struct Case {
    const char* what;
    RecipeLines lines;
    std::vector<std::string_view> expected;
  };
  // The rows cover both ways a run finds its items: through its own pointer, or as an index into
  // the compiled-in array. subspan(1, 1) must yield "1 Egg" alone, with neither neighbour.
  const Case cases[] = {
      {"an array", held, {"CREAM", "1 Egg", "Beat well."}},
      {"part of an array", std::span<const RecipeLine>(held).subspan(1, 1), {"1 Egg"}},
      {"made empty", RecipeLines(), {}},
      {"compiled-in",
       the_catalogue().category(6).recipe(5).lines,
       {"", "1 cup Sugar                      3 tblsp. Cornstarch",
        "1 1/2 cups Water                 1 pkg. (3 oz.) Strawberry Jello",
        "1 qt. fresh Strawberries         PIE SHELL of FRUIT COCKTAIL EGGNOG PIE",
        "Stir,boil first 3 till clear,add Jello,cool.Pour on Berries in shell.Chill."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(texts_of(c.lines), c.expected);
    // Stops the test on a wrong size, since the loop below indexes `expected` by the run's own
    // count.
    ASSERT_EQ(c.lines.size(), c.expected.size());
    EXPECT_EQ(c.lines.empty(), c.expected.empty());
    const std::span<const RecipeLine> span = c.lines;
    EXPECT_EQ(span.data(), c.lines.data());
    EXPECT_EQ(span.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(c.lines[i].text, c.expected[i]);
    // back() reads index count_ - 1, which wraps round to 4294967295 for an empty run, so front
    // and back are read only when there are items.
    if (c.lines.empty()) continue;
    EXPECT_EQ(c.lines.front().text, c.expected.front());
    EXPECT_EQ(c.lines.back().text, c.expected.back());
  }
}

// Each run has to start exactly where the one before it ended, with no gap or overlap, both for
// the recipes across categories and for the lines across recipes. The two running pointers
// therefore advance by each run's size and are never reset between categories.
TEST(Items, TheCompiledInRunsFollowOneAnother) {
  const Categories& categories = the_catalogue().categories;
  ASSERT_EQ(categories.size(), 6u);
  EXPECT_EQ(categories.data(), kCatalogueCategories);
  const Recipe* next_recipe = kCatalogueRecipes;
  const RecipeLine* next_line = kCatalogueLines;
  for (const Category& c : categories) {
    EXPECT_EQ(c.recipes.data(), next_recipe) << c.heading;
    next_recipe += c.recipes.size();
    for (const Recipe& r : c.recipes) {
      EXPECT_EQ(r.lines.data(), next_line) << r.title;
      next_line += r.lines.size();
    }
  }
}

}  // namespace
}  // namespace catalogue
