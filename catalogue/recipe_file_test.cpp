// The recipe file format and the faults the build refuses.
#include "catalogue/recipe_file.h"

#include <gtest/gtest.h>

namespace catalogue {
namespace {

const char* const kGoodFile =
    "# two pies\n"
    "category 6: PIES\nname: Pies\nheading column: 37\nmenu gap: yes\nprinted lines: 16\n\n"
    "recipe 1: FRUIT PIES\ntitle column: 35\npaper lines: 2\ns|\n|1 cup Fruit  \n|Bake.\n\n"
    "recipe 2: STREUSEL COFFEE CAKE\ntitle: STREUSEL COFFEECAKE\ntitle column: 29\nunderline: 4\n"
    "|\n|Mix.\ns@29|**STREUSEL TOPPING**\np|  STREUSEL TOPPING  \n|Bake.\n";

TEST(RecipeFile, ReadsCategoriesRecipesAndMarkedLines) {
  const ParsedFile parsed = parse_recipe_file("pies.txt", kGoodFile);
  ASSERT_TRUE(parsed.faults.empty()) << parsed.faults.front();
  const FileCategory& c = parsed.category;
  EXPECT_EQ(c.number, 6);
  EXPECT_EQ(c.heading, "PIES");
  EXPECT_TRUE(c.menu_gap);
  ASSERT_EQ(c.recipes.size(), 2u);
  EXPECT_EQ(c.recipes[0].underline_length, 10);
  EXPECT_EQ(c.recipes[0].lines[1].text, "1 cup Fruit  ");  // trailing blanks kept
  EXPECT_EQ(c.recipes[0].lines[0].media, 's');
  EXPECT_EQ(c.recipes[1].title, "STREUSEL COFFEECAKE");
  EXPECT_EQ(c.recipes[1].menu_title, "STREUSEL COFFEE CAKE");
  EXPECT_EQ(c.recipes[1].underline_length, 4);
  EXPECT_EQ(c.recipes[1].lines[2].column, 29);
  EXPECT_EQ(c.recipes[1].lines[3].media, 'p');
  EXPECT_EQ(printed_line_count(c), 16);
}

TEST(RecipeFile, FaultsNameTheFileTheRecipeAndTheRule) {
  struct Case {
    const char* body;  // the lines of recipe 1
    const char* rule;
  };
  const Case cases[] = {
      {"|"
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n",
       "longer than 76"},
      {"|a\tb\n", "printable ASCII"},
      {"|a\n|\n", "ends with an empty line"},
      {"s|\n|\n|a\n", "must be followed by text"},
      {"s|\ns|\n|a\n", "must be followed by text"},
      {"|\n|\n|a\n", "followed by text"},
      {"p|\n|a\n", "first line on paper is empty"},
      {"x|a\n", "unknown line marker"},
      {"|a\n|b\n|c\n|d\n|e\n|f\n|g\n|h\n|i\n|j\n|k\n|l\n|m\n|n\n|o\n|p\n|q\n|r\n|s\n|t\n",
       "20 screen lines"},
      {"colour: red\n|a\n", "unknown setting"},
      {"+|\n|a\n", "an ingredient mark on an empty line"},
      {"+40|1 cup Flour\n", "column 40 of the ingredient mark is not inside the line's text"},
      {"+<1|1 cup Flour\n", "column 1 of the ingredient mark is not inside the line's text"},
      {"+6|1 cup Flour\n", "column 6 of the ingredient mark holds a blank"},
      {"+>4|1 cup Flour\n", "no blank or dot leader just before column 4"},
      {"+7|1 cup.Flour\n", "no blank or dot leader just before column 7"},
      {"+7| .....2 Eggs\n", "an empty ingredient beside column 7"},
      {"+<3|, 2 Eggs\n", "an empty ingredient beside column 3"},
      {"+x|1 Egg\n", "unknown ingredient mark"},
      {"+<|1 Egg\n", "unknown ingredient mark"},
      {"s+>0|1 Egg\n", "unknown ingredient mark"},
      {"+>5<9|Add 2 Eggs\n", "column 9 of the ingredient mark cuts a word"},
      {"+>5<12|Add 2 Eggs\n", "column 12 of the ingredient mark is not inside"},
      {"+>5<5|Add 2 Eggs and beat\n", "column 5 of the ingredient mark is not after"},
      {"+>5<11>7|Add 2 Eggs and 1 Egg\n", "column 7 of the ingredient mark is before the end"},
      {"+>8<11|Add 2 Eggs and beat\n", "no blank or dot leader just before column 8"},
      {"+>5<6|Add , Eggs and beat\n", "an empty ingredient beside column 5"},
      {"+<5<9|Add 2 Eggs and beat\n", "unknown ingredient mark"},
      {"+>5>9|Add 2 Eggs and beat\n", "unknown ingredient mark"},
      {"+>5<11<15|Add 2 Eggs and 1 Egg\n", "unknown ingredient mark"},
      {"+>5<|Add 2 Eggs and 1 Egg\n", "unknown ingredient mark"},
      {"+<5>9<11>16|Add 2 Eggs and 1 Egg\n", "unknown ingredient mark"},
  };
  for (const Case& c : cases) {
    const std::string file =
        std::string("category 4: COOKIES\nname: Cookies\nheading column: 36\nmenu gap: no\n") +
        "recipe 1: HERMITS\ntitle column: 34\n" + c.body;
    const ParsedFile parsed = parse_recipe_file("cookies.txt", file);
    ASSERT_FALSE(parsed.faults.empty()) << c.rule;
    EXPECT_NE(parsed.faults.front().find("cookies.txt:"), std::string::npos);
    EXPECT_NE(parsed.faults.front().find(c.rule), std::string::npos) << parsed.faults.front();
    if (std::string_view(c.rule) != "unknown setting") {
      EXPECT_NE(parsed.faults.front().find("category 4, recipe 1 (HERMITS)"), std::string::npos);
    }
  }
}

TEST(RecipeFile, IngredientMarksTakeTheirPartsOfTheLine) {
  struct Case {
    const char* line;
    std::vector<std::string> ingredients;
  };
  const Case cases[] = {
      {"|Bake at 350 for 10-12 min.", {}},
      {"+|  1 cup Flour  ", {"1 cup Flour"}},
      {"+34|1/2 cup Shortening               1/2 cup Sugar",
       {"1/2 cup Shortening", "1/2 cup Sugar"}},
      {"+37|1 cup Sugar ........................1 tblsp. Flour", {"1 cup Sugar", "1 tblsp. Flour"}},
      {"+<13|1 cup Nuts, chopped", {"1 cup Nuts"}},
      {"+>9|Stir in 1 cup Raisins ", {"1 cup Raisins"}},
      {"s@29+>33|ADD 2 Eggs", {"2 Eggs"}},
      {"p+|1 tesp. Salt ....", {"1 tesp. Salt"}},
      {"+|1 tesp. Vanilla.", {"1 tesp. Vanilla"}},
      {"+>48|Cook over low heat, stirring, until thick. Add 1 tesp. Lemon Juice.",
       {"1 tesp. Lemon Juice"}},
      {"+34|1 1/2 Cups Buttermilk,           1 Cup Nuts...",
       {"1 1/2 Cups Buttermilk", "1 Cup Nuts..."}},
      {"+>5<11|ADD 3 Eggs and beat 2 min. more.", {"3 Eggs"}},
      {"+<7|3 Eggs,one at a time", {"3 Eggs"}},
      {"+>7<25>40<53|Slice 1 qt. Strawberries,sprinkle with 1/2 Cup Sugar,let stand 30 min.",
       {"1 qt. Strawberries", "1/2 Cup Sugar"}},
      {"+<21>42|1 Cup Powdered Sugar stirred smooth with 1 1/2 tblsp. Milk.",
       {"1 Cup Powdered Sugar", "1 1/2 tblsp. Milk"}},
      {"+<11>32|1 Egg Yolk (keep the White)    1/2 tesp. Vanilla",
       {"1 Egg Yolk", "1/2 tesp. Vanilla"}},
      {"s@29+>37<43|ADD AND 2 Eggs, beat", {"2 Eggs"}},
  };
  for (const Case& c : cases) {
    const std::string file =
        std::string("category 6: PIES\nname: Pies\nheading column: 37\nmenu gap: yes\n") +
        "recipe 1: FRUIT PIES\ntitle column: 35\n" + c.line + "\n|Bake.\n";
    const ParsedFile parsed = parse_recipe_file("pies.txt", file);
    ASSERT_TRUE(parsed.faults.empty()) << c.line << ": " << parsed.faults.front();
    const FileLine& line = parsed.category.recipes.at(0).lines.at(0);
    EXPECT_EQ(line.ingredients, c.ingredients) << c.line;
    EXPECT_EQ(line.text, std::string_view(c.line).substr(std::string_view(c.line).find('|') + 1));
  }
}

TEST(RecipeFile, CountsThatDoNotMatchAreRefused) {
  std::string file = kGoodFile;
  file.replace(file.find("printed lines: 16"), 17, "printed lines: 17");
  file.replace(file.find("paper lines: 2"), 14, "paper lines: 3");
  const ParsedFile parsed = parse_recipe_file("pies.txt", file);
  ASSERT_EQ(parsed.faults.size(), 2u);
  EXPECT_NE(parsed.faults[0].find("2 paper lines, not the 3"), std::string::npos);
  EXPECT_NE(parsed.faults[1].find("16 lines, not the 17"), std::string::npos);
}

TEST(RecipeFile, ACakeHasAtMostSeventeenScreenLines) {
  std::string file =
      "category 5: RIDAR and FROSTING\nname: Cakes and Frosting\nheading column: 31\nmenu gap: "
      "yes\n"
      "recipe 1: JELLY ROLL\ntitle column: 35\n";
  for (int i = 0; i < 18; ++i) file += "|line\n";
  const ParsedFile parsed = parse_recipe_file("cakes.txt", file);
  ASSERT_EQ(parsed.faults.size(), 1u);
  EXPECT_NE(parsed.faults[0].find("18 screen lines, more than 17"), std::string::npos);
}

}  // namespace
}  // namespace catalogue
