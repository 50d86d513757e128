// Reading only what a command needs of the own file: its recipes found by
// their lines, some read on their own, and those that hold a word in any case.
#include "shelf/library/own_reading.h"

#include <gtest/gtest.h>

#include "shelf/library/own_file.h"

namespace shelf {
namespace {

std::string file_of(const std::vector<std::string>& bodies) {
  OwnFileText own = empty_own_file();
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    own.recipes.push_back("recipe 0: R" + std::to_string(i + 1) + "\ntitle column: 35\n" +
                          bodies[i] + "\n");
  }
  return own_file_contents(own);
}

TEST(OwnReading, RecipesAreFoundByTheirLinesAndReadAlone) {
  const std::string file = file_of({"|a", "# recipe 9: no\n|recipe words|b", "|c"});
  const OwnBlocks blocks = own_blocks(file);
  ASSERT_EQ(blocks.recipes.size(), 3u);
  EXPECT_TRUE(blocks.header.ends_with("menu gap: no\n\n"));
  EXPECT_EQ(block_title(blocks.recipes[1]), "R2");
  const std::string alone = recipes_file(blocks, {2});
  EXPECT_TRUE(alone.ends_with("\nrecipe 1: R3\ntitle column: 35\n|c\n")) << alone;
  const auto parsed = parse_own_file("mine.txt", alone);
  EXPECT_EQ(parsed.faults, std::vector<std::string>{});
  EXPECT_EQ(parsed.category.recipes.size(), 1u);
  // Read together, in the order asked, numbered afresh.
  const std::string two = recipes_file(blocks, {2, 0});
  EXPECT_TRUE(
      two.ends_with("\nrecipe 1: R3\ntitle column: 35\n|c\nrecipe 2: R1\ntitle column: 35\n|a\n"))
      << two;
  const auto both = parse_own_file("mine.txt", two);
  EXPECT_EQ(both.faults, std::vector<std::string>{});
  ASSERT_EQ(both.category.recipes.size(), 2u);
  EXPECT_EQ(both.category.recipes[1].title, "R1");
  EXPECT_EQ(recipes_file(blocks, {}), blocks.header);
}

// A recipe begins where the reader takes a line for its "recipe N: TITLE":
// found by its colon, with a colon in the title too; a line that only begins
// with "recipe" is none.
TEST(OwnReading, ARecipeBeginsAtItsRecipeLine) {
  const std::string file = file_of({"|Note: bake it\nrecipe |x: y", "|b"}) +
                           "recipe 3: TEA: HOT\ntitle column: 35\n|c\nrecipe notes\n";
  const OwnBlocks blocks = own_blocks(file);
  ASSERT_EQ(blocks.recipes.size(), 3u);
  EXPECT_TRUE(blocks.recipes[0].ends_with("|Note: bake it\nrecipe |x: y\n")) << blocks.recipes[0];
  EXPECT_EQ(block_title(blocks.recipes[2]), "TEA: HOT");
  EXPECT_TRUE(blocks.recipes[2].ends_with("|c\nrecipe notes\n"));
  EXPECT_EQ(own_blocks("recipe 1: A\n|a\n").recipes.size(), 1u);  // at the very start
}

TEST(OwnReading, TheRecipesThatHoldEveryPartInAnyCase) {
  struct Case {
    std::vector<std::string> parts;
    std::vector<std::size_t> found;
  };
  const std::string file =
      file_of({"|1 cup Cherries", "|CHERRY pie, NUTS", "|nuts", "|cherry and nuts"});
  const OwnBlocks blocks = own_blocks(file);
  const Case cases[] = {
      {{"cherr"}, {0, 1, 3}}, {{"cherr", "nuts"}, {1, 3}}, {{"nuts", "cherr"}, {1, 3}},
      {{"gap"}, {}},  // the header's "menu gap" is no recipe's
      {{"r2"}, {1}},  // the title
  };
  for (const Case& c : cases) {
    EXPECT_EQ(blocks_holding(file, blocks, c.parts).recipes, c.found) << c.parts[0];
  }
  EXPECT_EQ(common_start("cherry"), "cherr");
  EXPECT_EQ(common_start("peach"), "peach");
}

TEST(OwnReading, ThePlacesOfAWordInAnyCase) {
  struct Case {
    std::string_view text, lower;
    std::vector<std::size_t> places;
  };
  const Case cases[] = {
      {"Cardamom, CARDAMOM, cArDaMoM", "cardamom", {0, 10, 20}},
      {"Ab ab AB aB", "ab", {0, 3, 6, 9}},  // both cases of the first letter, in order
      {"aaa", "aa", {0, 1}},                // places that overlap
      {"ab", "ab", {0}},                    // the whole text
      {"xab", "ab", {1}},                   // at its very end
      {"a", "ab", {}},                      // longer than the text
      {"", "ab", {}},
      {"ab", "", {}},
      {"2 Cups, 12 cups", "2 cups", {0, 9}},  // a digit has one case
      {"[x {x", "{x", {3}},                   // only letters change case
      {"@ `", "`", {2}},
      {"CHERRY cherr", "cherr", {0, 7}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(places_in_any_case(c.text, c.lower), c.places) << c.text << " / " << c.lower;
  }
}

// A word deep in a large file, wherever it stands on its line.
TEST(OwnReading, AWordDeepInALargeFileIsFound) {
  for (std::size_t shift = 0; shift < 10; ++shift) {
    std::string filler = "|" + std::string(70, 'x');
    std::vector<std::string> bodies;
    std::string body;
    for (int i = 0; i < 920; ++i) body += filler + "\n";
    bodies.push_back(body + "|" + std::string(shift, 'y') + " CARDAMOM");
    bodies.push_back("|none");
    const std::string file = file_of(bodies);
    const OwnBlocks blocks = own_blocks(file);
    EXPECT_EQ(blocks_holding(file, blocks, {"cardamom"}).recipes, std::vector<std::size_t>{0})
        << shift;
  }
}

// A recipe as a search reads it, at the places of a word: its titles, and the
// lines that hold the word's start, with their columns and media; a line read
// that breaks a rule of the lines' text, or is not a recipe's line, is left to
// the whole file's reading, and a line not read is not looked at.
std::optional<RecipeText> read_at(const std::string& block, std::string_view word,
                                  SearchedLines& read) {
  read.clear();
  return recipe_text(block, places_in_any_case(block, word), read);
}

TEST(OwnReading, ARecipeIsReadOnTheLinesThatHoldTheWord) {
  const std::string head = "recipe 3: EGG SCONES\ntitle column: 33\n";
  SearchedLines read;
  const std::vector<catalogue::RecipeLine>& lines = read.lines;
  const std::string block = head +
                            "yield: 8 scones\n# eggs\n+|2 cups Flour\n!+|2 Eggs, beaten with "
                            "an egg yolk\ns@29|EGGS\np|\n|" +
                            std::string(90, 'x') + "\n=+<12|TOP: 1 Egg\n\n";
  const auto text = read_at(block, "egg", read);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->menu_title, "EGG SCONES");
  EXPECT_EQ(text->title, "EGG SCONES");
  ASSERT_EQ(lines.size(), 3u);  // once each, and not the long line without the word
  EXPECT_EQ(lines[0].text, "2 Eggs, beaten with an egg yolk");
  EXPECT_EQ(lines[1].column, 29);
  EXPECT_EQ(lines[1].media, catalogue::Media::screen_only);
  EXPECT_EQ(lines[2].text, "TOP: 1 Egg");
  EXPECT_TRUE(read_at(block, "flour", read));
  EXPECT_EQ(lines.size(), 1u);

  // A "title:" line gives the title wherever it stands, the last one; one
  // that breaks a title's rules leaves the recipe to the whole reading.
  const std::string retitled = head + "title: SCONES\n|Bake.\ntitle: AUNT MAY'S SCONES\n";
  EXPECT_EQ(read_at(retitled, "bake", read)->title, "AUNT MAY'S SCONES");
  EXPECT_FALSE(read_at(head + "|Bake.\ntitle: caf\xc3\xa9\n", "bake", read));
  EXPECT_FALSE(read_at("recipe 1: " + std::string(77, 'X') + "\n|Bake.\n", "bake", read));

  struct Case {
    std::string line;
    bool read;
  };
  const Case cases[] = {
      {"|Bake" + std::string(72, 'x'), true},
      {"|Bake" + std::string(73, 'x'), false},  // longer than 76 characters
      {"@5|Bake" + std::string(68, 'x'), true},
      {"@5|Bake" + std::string(69, 'x'), false},  // so from its column
      {"|Bake caf\xc3\xa9", false},               // outside printable ASCII
      {"|Bake.\r", false},                        // a carriage return
      {"x|Bake.", false},                         // an unknown line marker
      {"@81|Bake.", false},
      {"+99|Bake.", true},           // the marks are not read
      {"# Bake.", true},             // a comment
      {"yield: 8 bakes", true},      // a recipe's setting
      {"name: Bakes", false},        // no setting of a recipe
      {"menu gap: no bake", false},  // one the reader takes anywhere
      {"Bake.", false},              // no line of the format
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_at(head + c.line + "\n", "bake", read).has_value(), c.read) << c.line;
  }

  // With their marks read, the lines read name their ingredients, and a mark
  // that breaks a rule leaves the recipe to the whole reading.
  read.marks = true;
  const std::string marked = head + "!+|2 Eggs\n+8|1 cup Flour\n|Beat the eggs.\n";
  ASSERT_TRUE(read_at(marked, "egg", read));
  const auto by_line = read.by_line();
  ASSERT_EQ(by_line.size(), 2u);
  ASSERT_EQ(by_line[0].size(), 1u);
  EXPECT_EQ(by_line[0][0].text, "2 Eggs");
  EXPECT_TRUE(by_line[0][0].whole_count);
  EXPECT_TRUE(by_line[1].empty());
  EXPECT_FALSE(read_at(block, "egg", read));  // "+<12" runs past "TOP: 1 Egg"
  EXPECT_TRUE(read_at(block, "flour", read));
  EXPECT_FALSE(read_at(head + "!|2 eggs\n", "egg", read));  // a whole count that names none
}

}  // namespace
}  // namespace shelf
