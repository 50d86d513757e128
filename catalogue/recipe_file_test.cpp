// The recipe file format and the faults the build refuses.
#include "catalogue/recipe_file.h"

#include <gtest/gtest.h>

#include <tuple>

namespace catalogue {
namespace {

// A good file that the tests share, so a change here shows in several of them. Recipe 1 sets no
// underline, and its first line is for the screen only, which leaves 2 lines on paper. Recipe 2
// overrides both its title and its underline, and gives its topping heading twice, once at column
// 29 for the screen and once for paper.
const char* const kGoodFile =
    "# two pies\n"
    "category 6: PIES\nname: Pies\nheading column: 37\nmenu gap: yes\nprinted lines: 16\n\n"
    "recipe 1: FRUIT PIES\ntitle column: 35\npaper lines: 2\ns|\n|1 cup Fruit  \n|Bake.\n\n"
    "recipe 2: STREUSEL COFFEE CAKE\ntitle: STREUSEL COFFEECAKE\ntitle column: 29\nunderline: 4\n"
    "|\n|Mix.\ns@29|**STREUSEL TOPPING**\np|  STREUSEL TOPPING  \n|Bake.\n";

TEST(RecipeFile, ReadsCategoriesRecipesAndMarkedLines) {
  const ParsedFile parsed = parse_recipe_file("pies.txt", kGoodFile);
  // The message after the assertion is evaluated only when it fails, so front() is called only on
  // a list that holds a fault.
  ASSERT_TRUE(parsed.faults.empty()) << parsed.faults.front();
  const FileCategory& c = parsed.category;
  EXPECT_EQ(c.number, 6);
  EXPECT_EQ(c.heading, "PIES");
  EXPECT_TRUE(c.menu_gap);
  ASSERT_EQ(c.recipes.size(), 2u);
  // FRUIT PIES has 10 characters and the file gives no underline for it, so the length comes from
  // the title. Recipe 2 below has its own setting of 4, which wins over its longer title.
  EXPECT_EQ(c.recipes[0].underline_length, 10);
  EXPECT_EQ(c.recipes[0].lines[1].text, "1 cup Fruit  ");  // trailing blanks kept
  EXPECT_EQ(c.recipes[0].lines[0].media, 's');
  EXPECT_EQ(c.recipes[1].title, "STREUSEL COFFEECAKE");
  EXPECT_EQ(c.recipes[1].menu_title, "STREUSEL COFFEE CAKE");
  EXPECT_EQ(c.recipes[1].underline_length, 4);
  EXPECT_EQ(c.recipes[1].lines[2].column, 29);
  EXPECT_EQ(c.recipes[1].lines[3].media, 'p');
  // The count is worked out from the parsed recipes and agrees with the "printed lines: 16" of the
  // file, which the parser compares with it too.
  EXPECT_EQ(printed_line_count(c), 16);
}

// Each body is put after the same good header, so the fault comes from the body alone. Only the
// first fault is compared: a body may break further rules, but the one named here must be reported
// first.
TEST(RecipeFile, FaultsNameTheFileTheRecipeAndTheRule) {
  struct Case {
    const char* body;  // the lines of recipe 1
    const char* rule;
  };
  // Columns count from 1, '>' begins an ingredient and '<' stands just after its end. In "Add 2
  // Eggs" the 2 is at column 5 and the last s at 10, so "<9" cuts the word and "<12" lies outside
  // the text. Begins and ends must take turns, each further right than the last: "+>5<11>7" goes
  // back, and "+>5>9" begins twice. A single full stop does not part two ingredients, so "+7|1
  // cup.Flour" is refused, while a run of dots would count as a leader.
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
      {"+>4|1 cup Flour\n", "no blank, comma or dot leader just before column 4"},
      {"+7|1 cup.Flour\n", "no blank, comma or dot leader just before column 7"},
      {"+7| .....2 Eggs\n", "an empty ingredient beside column 7"},
      {"+<3|, 2 Eggs\n", "an empty ingredient beside column 3"},
      {"+x|1 Egg\n", "unknown ingredient mark"},
      {"+<|1 Egg\n", "unknown ingredient mark"},
      {"s+>0|1 Egg\n", "unknown ingredient mark"},
      {"+>5<9|Add 2 Eggs\n", "column 9 of the ingredient mark cuts a word"},
      {"+>5<12|Add 2 Eggs\n", "column 12 of the ingredient mark is not inside"},
      {"+>5<5|Add 2 Eggs and beat\n", "column 5 of the ingredient mark is not after"},
      {"+>5<11>7|Add 2 Eggs and 1 Egg\n", "column 7 of the ingredient mark is before the end"},
      {"+>8<11|Add 2 Eggs and beat\n", "no blank, comma or dot leader just before column 8"},
      {"+>5<6|Add , Eggs and beat\n", "an empty ingredient beside column 5"},
      {"+<5<9|Add 2 Eggs and beat\n", "unknown ingredient mark"},
      {"+>5>9|Add 2 Eggs and beat\n", "unknown ingredient mark"},
      {"+>5<11<15|Add 2 Eggs and 1 Egg\n", "unknown ingredient mark"},
      {"+>5<|Add 2 Eggs and 1 Egg\n", "unknown ingredient mark"},
      {"+<5>9<11>16|Add 2 Eggs and 1 Egg\n", "no blank, comma or dot leader just before column 9"},
      {"+<6>7<12>13|1 Egg,1 Nut,\n", "column 13 of the ingredient mark is not inside"},
      {"+<6>7<13>12|1 Egg,2 Nuts,1 Fig\n", "column 12 of the ingredient mark is before the end"},
      {"=|\n|a\n", "a heading mark on a line with no words before its ingredients"},
      {"=+|1 cup Flour\n", "a heading mark on a line with no words before its ingredients"},
      {"!|3 Eggs\n", "a whole-count mark on a line that names no ingredient"},
      {"+!|3 Eggs\n", "unknown ingredient mark"},
      {"~|Use 1 cup milk\n", "a method-amount mark on a line that marks no amount"},
      {"=~+>11|MILK: use 1 cup milk\n", "a method-amount mark on a line that marks no amount"},
      {"~!+|3 Eggs\n", "unknown line marker"},
      {"yield: about 3 doz.\n|a\n", "a yield is a count and a word"},
      {"yield: 36\n|a\n", "a yield is a count and a word"},
      {"yield: 03 Cookies\n|a\n", "a yield is a count and a word"},
      {"batches: a larger pot boils over\n|a\n", "batches: gives the reason as a sentence"},
      {"one piece: a pie of 7 inches.\n|a\n", "one piece: gives a few words"},
      {"one piece: a pie\nbatches: it boils over.\n|a\n", "in batches or is one piece, not both"},
      {"uses: FRUIT PIES *half\n|a\n", "uses: takes a share as *1/2"},
      {"?|Apple: none\n", "a choice mark on a line that names no ingredient"},
      {"?+|6 Apples\n", "a choice mark on a line with no words before its ingredients"},
  };
  for (const Case& c : cases) {
    const std::string file =
        std::string("category 4: COOKIES\nname: Cookies\nheading column: 36\nmenu gap: no\n") +
        "recipe 1: HERMITS\ntitle column: 34\n" + c.body;
    const ParsedFile parsed = parse_recipe_file("cookies.txt", file);
    // This must stop the test, not just record a failure, because front() below needs a list that
    // is not empty.
    ASSERT_FALSE(parsed.faults.empty()) << c.rule;
    EXPECT_NE(parsed.faults.front().find("cookies.txt:"), std::string::npos);
    EXPECT_NE(parsed.faults.front().find(c.rule), std::string::npos) << parsed.faults.front();
    // An unknown setting is the one case here whose message is not required to name the recipe.
    if (std::string_view(c.rule) != "unknown setting") {
      EXPECT_NE(parsed.faults.front().find("category 4, recipe 1 (HERMITS)"), std::string::npos);
    }
  }
}

// Each line is the first of a recipe that is otherwise good, and the pieces it gives are compared
// by text and by column. A closing "Bake." follows it, so the line under test is never the
// recipe's last.
TEST(RecipeFile, IngredientMarksTakeTheirPartsOfTheLine) {
  struct Case {
    const char* line;
    std::vector<PlacedIngredient> ingredients;
  };
  // A bare number splits the line in two: "+34" gives one ingredient before column 34 and one from
  // there on. Columns are those of the printed row, not of the text: with "s@29" the 2 of "ADD 2
  // Eggs" is the fifth character, so it stands at 29 + 4 = 33. Blanks, a comma, a dot leader or
  // one closing full stop at an ingredient's end are dropped, yet the three dots set directly
  // against "Nuts" stay. An end may stand on the comma, as in "+<7", or on the word after it, as
  // in "+<13".
  const Case cases[] = {
      {"|Bake at 350 for 10-12 min.", {}},
      {"+|  1 cup Flour  ", {{"1 cup Flour", 3}}},
      {"+34|1/2 cup Shortening               1/2 cup Sugar",
       {{"1/2 cup Shortening", 1}, {"1/2 cup Sugar", 34}}},
      {"+37|1 cup Sugar ........................1 tblsp. Flour",
       {{"1 cup Sugar", 1}, {"1 tblsp. Flour", 37}}},
      {"+<13|1 cup Nuts, chopped", {{"1 cup Nuts", 1}}},
      {"+>9|Stir in 1 cup Raisins ", {{"1 cup Raisins", 9}}},
      {"s@29+>33|ADD 2 Eggs", {{"2 Eggs", 33}}},
      {"p+|1 tesp. Salt ....", {{"1 tesp. Salt", 1}}},
      {"+|1 tesp. Vanilla.", {{"1 tesp. Vanilla", 1}}},
      {"+>48|Cook over low heat, stirring, until thick. Add 1 tesp. Lemon Juice.",
       {{"1 tesp. Lemon Juice", 48}}},
      {"+34|1 1/2 Cups Buttermilk,           1 Cup Nuts...",
       {{"1 1/2 Cups Buttermilk", 1}, {"1 Cup Nuts...", 34}}},
      {"+>5<11|ADD 3 Eggs and beat 2 min. more.", {{"3 Eggs", 5}}},
      {"+<7|3 Eggs,one at a time", {{"3 Eggs", 1}}},
      {"+>7<25>40<53|Slice 1 qt. Strawberries,sprinkle with 1/2 Cup Sugar,let stand 30 min.",
       {{"1 qt. Strawberries", 7}, {"1/2 Cup Sugar", 40}}},
      {"+<21>42|1 Cup Powdered Sugar stirred smooth with 1 1/2 tblsp. Milk.",
       {{"1 Cup Powdered Sugar", 1}, {"1 1/2 tblsp. Milk", 42}}},
      {"+<11>32|1 Egg Yolk (keep the White)    1/2 tesp. Vanilla",
       {{"1 Egg Yolk", 1}, {"1/2 tesp. Vanilla", 32}}},
      {"s@29+>37<43|ADD AND 2 Eggs, beat", {{"2 Eggs", 37}}},
      // A list the line writes itself, an ingredient after each comma.
      {"+<13>14<26>27<43>44|2 Cups Flour,2 tesp. Soda,2 tesp. Cinnamon,1 tesp. Salt",
       {{"2 Cups Flour", 1}, {"2 tesp. Soda", 14}, {"2 tesp. Cinnamon", 27}, {"1 tesp. Salt", 44}}},
      {"+<21>23<41>43<60|1 cup Powdered Sugar, 1/4 tesp. Cinnamon, 1 1/2 tblsp. Milk, while warm.",
       {{"1 cup Powdered Sugar", 1}, {"1/4 tesp. Cinnamon", 23}, {"1 1/2 tblsp. Milk", 43}}},
      {"=+>9|FILLING 2 cans Cherry Pie Filling", {{"2 cans Cherry Pie Filling", 9}}},
  };
  for (const Case& c : cases) {
    const std::string file =
        std::string("category 6: PIES\nname: Pies\nheading column: 37\nmenu gap: yes\n") +
        "recipe 1: FRUIT PIES\ntitle column: 35\n" + c.line + "\n|Bake.\n";
    const ParsedFile parsed = parse_recipe_file("pies.txt", file);
    ASSERT_TRUE(parsed.faults.empty()) << c.line << ": " << parsed.faults.front();
    const FileLine& line = parsed.category.recipes.at(0).lines.at(0);
    EXPECT_EQ(line.ingredients, c.ingredients) << c.line;
    // The text is everything after the first '|', with its blanks and dots; trimming touches only
    // the ingredients.
    EXPECT_EQ(line.text, std::string_view(c.line).substr(std::string_view(c.line).find('|') + 1));
    // The first character is enough here because no heading line in the table has a media letter
    // or a column before its '='.
    EXPECT_EQ(line.heading, c.line[0] == '=') << c.line;
  }
}

TEST(RecipeFile, HeadingsAndYieldsAreMarkedForTheExports) {
  const std::string file =
      "category 6: PIES\nname: Pies\nheading column: 37\nmenu gap: yes\n"
      "recipe 1: FRUIT PIES\ntitle column: 35\nyield: 12-15 servings\n"
      "s=|\n=|TOPPING:\n|Bake.\np@3=|  STREUSEL TOPPING\n|Bake.\n";
  ParsedFile parsed = parse_recipe_file("pies.txt", file);
  // An empty heading line is refused; without it the file is good.
  ASSERT_EQ(parsed.faults.size(), 1u);
  // The empty heading is the eighth line of the file: four for the category, three for the
  // recipe's number, title column and yield, then the mark.
  EXPECT_NE(parsed.faults[0].find("pies.txt:8: "), std::string::npos) << parsed.faults[0];
  // Drops just the refused line by joining the text before it to the text from the topping heading
  // on.
  const std::string mended = file.substr(0, file.find("s=|")) + file.substr(file.find("=|TOPPING"));
  parsed = parse_recipe_file("pies.txt", mended);
  ASSERT_TRUE(parsed.faults.empty()) << parsed.faults.front();
  const FileRecipe& r = parsed.category.recipes.at(0);
  EXPECT_EQ(r.yield, "12-15 servings");
  // The parse holds views of the text it read, so the text outlives it.
  const std::string one_piece =
      mended.substr(0, mended.find("yield")) + "one piece: a pie of 7 inches\n|a\n";
  // Parsed into a separate result, so that r, which refers into the first one, stays valid for the
  // checks below.
  const ParsedFile pie = parse_recipe_file("pies.txt", one_piece);
  ASSERT_TRUE(pie.faults.empty()) << pie.faults.front();
  EXPECT_EQ(pie.category.recipes.at(0).one_piece, "a pie of 7 inches");
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_TRUE(r.lines[0].heading);
  EXPECT_FALSE(r.lines[1].heading);
  EXPECT_TRUE(r.lines[2].heading);
  EXPECT_EQ(r.lines[2].column, 3);
  EXPECT_EQ(r.lines[2].media, 'p');
}

// Counts that stay whole, and amounts of the method that scale with the
// recipe (apart from its ingredients), are marked on their lines.
TEST(RecipeFile, LinesWhoseCountsStayWholeAndAmountsOfTheMethodAreMarked) {
  // The contents are a string literal, which lasts for the whole program, so the views in the
  // result stay good after the call.
  const ParsedFile parsed = parse_recipe_file(
      "cookies.txt",
      "category 4: COOKIES\nname: Cookies\nheading column: 36\nmenu gap: no\n"
      "recipe 1: HERMITS\ntitle column: 34\n!+|3 Eggs\n+|1 cup Flour\np@3=!+>7|Add 2 Eggs\n"
      "~+>23<33|For drop biscuits use 1 cup milk.\n");
  ASSERT_TRUE(parsed.faults.empty()) << parsed.faults.front();
  const FileRecipe& r = parsed.category.recipes.at(0);
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_TRUE(r.lines[0].whole_counts);
  EXPECT_FALSE(r.lines[1].whole_counts);
  EXPECT_TRUE(r.lines[2].whole_counts);
  EXPECT_TRUE(r.lines[2].heading);
  // The line starts at column 3 and the 2 is its fifth character, hence the mark ">7".
  EXPECT_EQ(r.lines[2].ingredients.at(0).text, "2 Eggs");
  EXPECT_FALSE(r.lines[2].method_amounts);
  EXPECT_TRUE(r.lines[3].method_amounts);
  // An amount of the method is kept in the same list as ingredients, so a reader of the list must
  // look at method_amounts to tell them apart. The amount fills columns 23 to 32, and "<33" points
  // at the full stop.
  EXPECT_EQ(r.lines[3].ingredients.at(0).text, "1 cup milk");
  // The order of the marks matters: '!' before '~' is read here, while "~!+" is refused as an
  // unknown marker in the table of faults.
  EXPECT_TRUE(read_line_marker("s@29!~+>3").method_amounts);
}

// A recipe that uses another names it; the one ingredient that holds its
// title is found, and a title, a part or an ingredient that is not there is refused.
TEST(RecipeFile, UsedRecipesAreCheckedAgainstTheBook) {
  const std::string file =
      "category 6: PIES\nname: Pies\nheading column: 37\nmenu gap: yes\n"
      "recipe 1: FRUIT PIES\ntitle column: 35\n=|PASTRY\n+|2 cups Flour\n"
      "?+>8|Apple: 6 Apples\n"
      "recipe 2: TART\ntitle column: 35\nuses: FRUIT PIES:PASTRY *1/2\n"
      "+|PASTRY of FRUIT PIES\n";
  ParsedFile parsed = parse_recipe_file("pies.txt", file);
  ASSERT_TRUE(parsed.faults.empty()) << parsed.faults.front();
  EXPECT_TRUE(parsed.category.recipes[0].lines[2].choice);
  // The copy still holds views of `file`, not text of its own.
  std::vector<FileCategory> categories = {parsed.category};
  // Besides returning faults, the call writes into the categories: the ingredient checked below is
  // filled in here, not by the parser.
  EXPECT_TRUE(check_uses(categories).empty());
  const FileUse& use = categories[0].recipes[1].uses.at(0);
  EXPECT_EQ(use.ingredient, "PASTRY of FRUIT PIES");
  EXPECT_EQ(use.part, "PASTRY");
  // Compared by cross-multiplying, so the share need only equal one half: 1 * 2 == 2 * 1.
  EXPECT_EQ(use.numerator * 2, use.denominator * 1);
  // Each case replaces the first place where `from` occurs and breaks one link of the chain: the
  // title, then the part, then the ingredient that should hold the title.
  for (const auto& [from, to, rule] :
       {std::tuple{"uses: FRUIT PIES:PASTRY", "uses: APPLE PIES", "names no recipe of the book"},
        std::tuple{"FRUIT PIES:PASTRY", "FRUIT PIES:CRUST", "names no part 'CRUST'"},
        std::tuple{"+|PASTRY of FRUIT PIES", "+|Pastry", "0 ingredients hold 'FRUIT PIES'"}}) {
    std::string broken = file;
    broken.replace(broken.find(from), std::string_view(from).size(), to);
    // Only the category is kept, so any faults of the parse itself go unseen. Its views are of
    // `broken`, which ends with this round; the vector is filled anew before it is read again.
    categories = {parse_recipe_file("pies.txt", broken).category};
    const std::vector<std::string> faults = check_uses(categories);
    // One broken link gives one fault: a title that is not found is not reported a second time for
    // want of an ingredient that holds it.
    ASSERT_EQ(faults.size(), 1u) << rule;
    EXPECT_NE(faults[0].find(rule), std::string::npos) << faults[0];
    // The fault names the recipe that uses the other, not the one used.
    EXPECT_NE(faults[0].find("recipe 2 (TART)"), std::string::npos) << faults[0];
  }
}

TEST(RecipeFile, CountsThatDoNotMatchAreRefused) {
  std::string file = kGoodFile;
  // The counts 17 and 14 are the lengths of the texts replaced, and must change with them.
  file.replace(file.find("printed lines: 16"), 17, "printed lines: 17");
  file.replace(file.find("paper lines: 2"), 14, "paper lines: 3");
  const ParsedFile parsed = parse_recipe_file("pies.txt", file);
  // The recipe's count is reported before the category's. The category's is still 16, since it
  // comes from the lines themselves and not from the wrong "paper lines: 3".
  ASSERT_EQ(parsed.faults.size(), 2u);
  EXPECT_NE(parsed.faults[0].find("2 paper lines, not the 3"), std::string::npos);
  EXPECT_NE(parsed.faults[1].find("16 lines, not the 17"), std::string::npos);
}

TEST(RecipeFile, ACakeHasAtMostSeventeenScreenLines) {
  std::string file =
      "category 5: RIDAR and FROSTING\nname: Cakes and Frosting\nheading column: 31\nmenu gap: "
      "yes\n"
      "recipe 1: JELLY ROLL\ntitle column: 35\n";
  // Eighteen lines are within the 19 of other categories, so only the cakes' lower limit can
  // refuse them.
  for (int i = 0; i < 18; ++i) file += "|line\n";
  const ParsedFile parsed = parse_recipe_file("cakes.txt", file);
  ASSERT_EQ(parsed.faults.size(), 1u);
  EXPECT_NE(parsed.faults[0].find("18 screen lines, more than 17"), std::string::npos);
}

// The user's own recipes: category 7, any number of lines, and a title that
// keeps the line rules; the book's rules still hold for the book.
TEST(RecipeFile, OwnRecipesHaveNoScreenLimitButKeepTheLineRules) {
  const std::string header =
      "category 7: MY RECIPES\nname: My Recipes\nheading column: 35\nmenu gap: no\n";
  std::string long_recipe = header + "recipe 1: MY BREAD\ntitle column: 35\n";
  for (int i = 0; i < 40; ++i) long_recipe += "|line\n";
  EXPECT_EQ(parse_recipe_file("mine.txt", long_recipe, FileRules::own).faults,
            std::vector<std::string>{});
  // The same text under the default rules of the book is refused at its category number. Only the
  // first fault is compared.
  EXPECT_EQ(parse_recipe_file("mine.txt", long_recipe).faults.front(),
            "mine.txt:1: the category number must be 1 to 6");

  struct Case {
    std::string file;
    std::string fault;
  };
  const Case cases[] = {
      {"category 6: PIES\nname: Pies\nheading column: 37\nmenu gap: no\n",
       "mine.txt:1: the category number of your own recipes must be 7"},
      {header + "recipe 1: " + std::string(77, 'X') + "\ntitle column: 2\n|a\n",
       "mine.txt:5: category 7, recipe 1 (" + std::string(77, 'X') +
           "): the title is longer than 76 characters"},
      {header + "recipe 1: CR\xc3\x88ME\ntitle column: 35\n|a\n",
       "mine.txt:5: category 7, recipe 1 (CR\xc3\x88ME): a character outside printable ASCII"},
      {header + "recipe 1: A\ntitle column: 35\n|a\n|" + std::string(77, 'x') + "\n",
       "mine.txt:8: category 7, recipe 1 (A): the line is longer than 76 characters"},
      {header + "recipe 2: A\ntitle column: 35\n|a\n",
       "mine.txt:5: recipe numbers must run 1, 2, 3 ... in menu order"},
  };
  for (const Case& c : cases) {
    const ParsedFile parsed = parse_recipe_file("mine.txt", c.file, FileRules::own);
    ASSERT_FALSE(parsed.faults.empty()) << c.fault;
    EXPECT_EQ(parsed.faults.front(), c.fault);
  }
}

}  // namespace
}  // namespace catalogue
