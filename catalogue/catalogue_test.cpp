// The compiled catalogue against its index (headings, menu words, titles, title
// columns, underlines, first lines) and the layout rules the recipe content must
// keep on screen and paper.
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "catalogue/ingredients.h"

namespace catalogue {
namespace {

// Compares the compiled catalogue with expectations written out here. It reads the one constant
// catalogue and changes nothing, so no test depends on another. One test walks a table of expected
// categories and recipes in step with the catalogue. Most others first reduce a recipe's lines to
// those one medium shows, then measure, count or search them; small helpers work out from the text
// alone where a second item begins. Ingredients and yields, which are kept apart from the lines,
// are checked against those same lines.
enum class First { text, blank_screen_only, blank_both };

// One expected recipe. The last two fields are left out where the usual rule holds, so a row that
// needs only the underline must pass nullptr for the title: APPLE CRUNCH has 12 characters but an
// underline of 13.
struct IndexRow {
  const char* menu_title;
  int title_column;
  First first;
  const char* title = nullptr;  // where it differs from the menu words
  int underline = 0;            // where it differs from the title's length
};

// Short names for the table below. T: the first line has text. S: an empty line that only the
// screen shows, so paper starts with what follows it. B: an empty line on both.
constexpr First T = First::text, S = First::blank_screen_only, B = First::blank_both;

struct IndexCategory {
  int number;
  const char* heading;
  int heading_column;
  MenuGap gap;
  // The position gives the menu number: rows[0] is recipe 1. A row put in or moved shifts the
  // number of each row after it.
  std::vector<IndexRow> rows;
};

const std::vector<IndexCategory>& the_index() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<IndexCategory> index = {
      {1,
       "SNACKS",
       35,
       MenuGap::no,
       {{"CHERRY BLINKS", 34, T},
        {"SNICKER DOODLES", 31, S},
        {"PEANUT BLOSSOM", 32, T},
        {"STRAWBERRY & PEAR BAKED ALASKA", 25, S},
        {"PAN TARTS", 35, S, "PAN TARTES"},
        {"BLUEBERRY BUCKLE", 30, B},
        {"BLUEBERRY SUPREME", 32, S},
        {"APPLE CRISP", 34, S},
        {"APPLE CRUNCH", 34, S, nullptr, 13},
        {"COCONUT BALLS", 34, S},
        {"RICE KRISPIE BALLS", 31, S},
        {"CHOCOLATE SNAPPERS", 31, S},
        {"CHEWEY FUDGE BROWNIES", 29, S},
        {"BROWNIES", 36, S},
        {"MAGIC COOKIE BARS", 31, S},
        {"CHOCOLATE CHIP OATMEAL BARS", 26, S},
        {"COCONUT CHERRY BARS", 29, S},
        {"CHOCOLATE CHIP BARS", 29, S},
        {"DATE BARS", 35, S}}},
      {2,
       "FUDGE and CANDY",
       32,
       MenuGap::yes,
       {{"MEROS FUDGE", 35, S},
        {"PANOCHEE FUDGE", 33, S},
        {"GERMAN SWEET CHOCOLATE FUDGE", 26, S},
        {"QUICK NUT FUDGE", 32, S},
        {"OLD FASHIONED PEANUT BRITTLE", 26, S},
        {"LOLLYPOPS", 35, S},
        {"VANILLA WAFERS", 33, S},
        {"PEANUT BUTTER CUPS", 30, S}}},
      {3,
       "MUFFINS and BISCUITS",
       30,
       MenuGap::yes,
       {{"BRAN MUFFINS", 34, T},
        {"FRENCH BREAKFAST PUFFS", 29, S},
        {"CINNAMON COFFEE BARS", 30, S},
        {"DANISH PUFF PASTRY", 30, S},
        {"PEANUT BUTTER CRISS CROSSES", 26, S},
        {"OLUS SURPRISE", 33, S, "OLU'S SURPRISE"},
        {"OLD TIME BISCUITS", 31, S},
        {"B.P.BISCUITS", 34, S},
        {"RICH MUFFINS", 34, S}}},
      {4,
       "COOKIES",
       36,
       MenuGap::no,
       {{"FILLED COOKIES", 33, T},
        {"PEANUT BLOSSOMS", 32, T},
        {"YANKEE MOLASSES PUFFS", 30, T},
        {"CHOCOLATE COOKIES", 31, T},
        {"COCONUT MACAROONS", 31, T},
        {"THUMBPRINT COOKIES", 31, T},
        {"M & M COOKIES", 32, T},
        {"PINEAPPLE SPONGE COOKIES", 28, T},
        {"SOFT MOLASSES COOKIES", 28, B},
        {"BANANA OATMEAL COOKIES", 29, T},
        {"MINCE MEAT COOKIES", 30, T},
        {"GINGER SNAPS", 34, T},
        {"HERMITS", 34, T},
        {"OATMEAL COOKIES", 32, T},
        {"BANANA COOKIES", 28, T},
        {"HIDE & SEEK COOKIES", 30, T},
        {"BUTTER COOKIES", 33, T},
        {"SUGAR COOKIES", 34, T},
        {"FROSTED DELIGHT", 32, B}}},
      {5,
       "RIDAR and FROSTING",
       31,
       MenuGap::yes,
       {{"FROZEN STRAWBERRY DELIGHT", 27, T},
        {"PINEAPPLE CHERRY TOPPING CAKE", 24, S},
        {"MY SPICE CAKE", 34, S},
        {"YELLOW DELICATE CAKE", 29, T},
        {"WHITE VELVET CAKE", 30, T},
        {"GOLD AND SPICE MARBLE CAKE", 28, T, "GOLD & SPICE MARBLE CAKE"},
        {"RED DEVILS FOOD CAKE", 30, T},
        {"TOMATOE SOUP CAKE", 32, S},
        {"GOLDEN TWIST RINGS", 30, S},
        {"LIMELIGHT FUDGE CAKE", 30, S},
        {"APPLE WALNUT SUPREME CAKE", 27, S},
        {"MARASCHINO PARTY CAKE", 30, S},
        {"STREUSEL COFFEE CAKE", 29, S, "STREUSEL COFFEECAKE"},
        {"BLACK MIDNIGHT CAKE", 29, S},
        {"RUSSIAN TEA RIDAR", 32, S},
        {"WHITE MOUNTAIN FROSTING", 29, S},
        {"FRENCH VANILLA CAKE", 29, S},
        {"STRAWBERRY DESERT", 30, T, "STRAWBERRY DESSERT"},
        {"NUT LOAF CAKE", 34, T},
        {"CRANBERRY CAKE", 33, T},
        {"WALNUT APPLESAUCE CAKE", 29, T},
        {"SPONGE CAKE", 35, S},
        {"LITTLE FRUIT RIDAR", 31, S},
        {"FROSTED DELIGHT", 32, S},
        {"PISTACHIO CAKE", 33, S},
        {"JELLY ROLL", 35, T},
        {"STRAWBERRY CHEESECAKE", 30, S},
        {"APPLESAUCE CAKE", 32, S},
        {"CARROT CAKE", 35, S},
        {"BLUEBERRY CAKE", 33, T},
        {"APPLE CAKE", 35, S},
        {"CHOCOLATE FROSTING", 30, S}}},
      {6,
       "PIES",
       37,
       MenuGap::yes,
       {{"FRUIT PIES", 35, S},
        {"BLACKBERRY PIE", 33, S},
        {"BANANA SPLIT PIE", 32, S},
        {"FRUIT COCKTAIL EGGNOG PIE", 27, S},
        {"ODRA'S STRAWBERRY PIE", 30, S}}},
  };
  return index;
}

// Looks at the first stored line, before any choice of medium. The recipe must have at least one
// line, since front() of an empty span is undefined.
First first_line_of(const Recipe& r) {
  const RecipeLine& first = r.lines.front();
  if (!first.text.empty()) return First::text;
  return first.media == Media::screen_only ? First::blank_screen_only : First::blank_both;
}

// The lines of one medium in their stored order. A line marked for both turns up in either list.
// Only screen_only asks for the screen; another value gives the paper lines. The lines are copied,
// but their text still points into the recipe's own.
std::vector<RecipeLine> lines_on(const Recipe& r, Media medium) {
  std::vector<RecipeLine> lines;
  for (const RecipeLine& l : r.lines) {
    if (medium == Media::screen_only ? l.on_screen() : l.on_paper()) lines.push_back(l);
  }
  return lines;
}

// Works out the length of a category's printout: a fixed 5 lines, one for each recipe but the
// last, and for each recipe 2 more than its paper lines. For the pies: 5 + 4 + 5 * 2 + (14 + 7 +
// 14 + 17 + 4) = 75.
int printed_lines(const Category& c) {
  int lines = 5 + c.recipe_count() - 1;
  for (const Recipe& r : c.recipes)
    lines += 2 + static_cast<int>(lines_on(r, Media::paper_only).size());
  return lines;
}

// Both numbers count from 1, as on the menus.
const Recipe& recipe(int category, int number) {
  return the_catalogue().category(category).recipe(number);
}

TEST(Catalogue, MatchesTheIndex) {
  for (const IndexCategory& ic : the_index()) {
    const Category& c = the_catalogue().category(ic.number);
    EXPECT_EQ(c.heading, ic.heading);
    EXPECT_EQ(c.heading_column, ic.heading_column);
    EXPECT_EQ(c.menu_gap, ic.gap);
    // Has to stop the test, not just note a failure: the loop below takes rows by the catalogue's
    // count and would read past the table if the catalogue had more recipes.
    ASSERT_EQ(c.recipe_count(), static_cast<int>(ic.rows.size())) << ic.heading;
    EXPECT_EQ(c.return_entry(), c.recipe_count() + 1);
    for (int n = 1; n <= c.recipe_count(); ++n) {
      const IndexRow& row = ic.rows[static_cast<std::size_t>(n - 1)];
      const Recipe& r = c.recipe(n);
      const std::string where = std::string(ic.heading) + " " + std::to_string(n);
      EXPECT_EQ(r.menu_title, row.menu_title) << where;
      EXPECT_EQ(r.title, row.title ? row.title : row.menu_title) << where;
      EXPECT_EQ(r.title_column, row.title_column) << where;
      // Without an underline in the row, the catalogue's own title sets the length, so PAN TARTES
      // needs 10 although its menu words have 9 characters.
      EXPECT_EQ(r.underline_length,
                row.underline ? row.underline : static_cast<int>(r.title.size()))
          << where;
      EXPECT_EQ(first_line_of(r), row.first) << where;
    }
  }
}

TEST(Catalogue, PrintoutsHaveTheAnnouncedLength) {
  // 66 lines to a sheet: 294 and 305 are 5 sheets, 102 and 75 two, 143 three, 497 eight.
  const std::pair<int, int> expected[] = {{1, 294}, {2, 102}, {3, 143},
                                          {4, 305}, {5, 497}, {6, 75}};
  for (auto [number, lines] : expected) {
    EXPECT_EQ(printed_lines(the_catalogue().category(number)), lines) << number;
  }
  // Each pie is checked alone as well, because the total would still be 75 if one pie lost a line
  // and another gained one.
  const int pies[] = {14, 7, 14, 17, 4};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(lines_on(recipe(6, n), Media::paper_only).size(),
              static_cast<std::size_t>(pies[n - 1]));
  }
}

TEST(Catalogue, EveryRecipeFitsOneScreenAndOneLine) {
  for (const Category& c : the_catalogue().categories) {
    for (int n = 1; n <= c.recipe_count(); ++n) {
      const Recipe& r = c.recipe(n);
      const auto screen = lines_on(r, Media::screen_only);
      const auto paper = lines_on(r, Media::paper_only);
      // The most lines a recipe may have on the screen: 17 for a cake, 19 for recipe 1 of category
      // 4, 18 for the rest. Recipe lines start on row 3, so 19 lines end on row 21.
      const std::size_t most = c.number == 5 ? 17 : (c.number == 4 && n == 1) ? 19 : 18;
      EXPECT_LE(screen.size(), most) << c.heading << " " << n;
      // Neither medium may end on an empty line. A trailing one would take a row of the screen
      // limit or add to the printed length without showing anything.
      EXPECT_FALSE(screen.back().text.empty()) << c.heading << " " << n;
      EXPECT_FALSE(paper.back().text.empty()) << c.heading << " " << n;
      for (const RecipeLine& l : r.lines) {
        // Column - 1 + length is the last column the line fills: 20 characters from column 29 end
        // at 48. Nothing may go beyond 76.
        EXPECT_LE(l.column - 1 + static_cast<int>(l.text.size()), 76) << c.heading << " " << n;
        // Only a cake's screen-only lines may start further right, so all that goes to paper
        // begins in column 1.
        EXPECT_TRUE(l.column == 1 || (c.number == 5 && l.media == Media::screen_only));
      }
      if (c.number == 5) {
        // A cake that opens with an empty line must mark it screen-only, which is why no cake in
        // the table above has B.
        EXPECT_FALSE(paper.front().text.empty()) << "cake " << n;
      }
    }
  }
  // Pins the exception exactly. The limit alone would still pass if the recipe became shorter and
  // no longer needed 19.
  EXPECT_EQ(lines_on(recipe(4, 1), Media::screen_only).size(), 19u);  // FILLED COOKIES
}

// Checks for equality, so it fails both when a cake line grows past the limit of 76 and when the
// longest one is shortened.
TEST(Catalogue, TheLongestCakeLineHas76Characters) {
  std::size_t longest = 0;
  for (const Recipe& r : the_catalogue().category(5).recipes) {
    for (const RecipeLine& l : lines_on(r, Media::paper_only))
      longest = std::max(longest, l.text.size());
  }
  EXPECT_EQ(longest, 76u);
}

// The column where the right item of a two-column line begins, or 0.
int right_item_column(std::string_view text) {
  // Two blanks in a row part the items, while single blanks belong to an item. In "1 Cup Sugar   2
  // Eggs" the gap is at index 11 and the right item at index 14, so the answer is column 15.
  const auto gap = text.find("  ");
  // Text that begins with a blank is no two-column line. Without this, the paper heading "
  // STREUSEL TOPPING  " would count as having an item in column 3.
  if (gap == std::string_view::npos || text.find_first_not_of(' ') != 0) return 0;
  const auto right = text.find_first_not_of(' ', gap);
  // Nothing but blanks after the gap means they only trail the text, so there is no right item.
  return right == std::string_view::npos ? 0 : static_cast<int>(right) + 1;
}

// One column for each two-column line, in line order. Lines with a single item add nothing, so the
// result can be empty.
std::vector<int> two_column_columns(const Recipe& r, Media medium) {
  std::vector<int> columns;
  for (const RecipeLine& l : lines_on(r, medium)) {
    if (int c = right_item_column(l.text)) columns.push_back(c);
  }
  return columns;
}

TEST(Catalogue, TwoColumnIngredientLines) {
  struct Case {
    int category, number, column;
  };
  const Case cases[] = {{4, 3, 34},  {4, 9, 34},  {5, 3, 33}, {5, 9, 33},
                        {5, 23, 37}, {5, 27, 39}, {5, 31, 39}};
  for (const Case& c : cases) {
    const auto columns = two_column_columns(recipe(c.category, c.number), Media::screen_only);
    // An empty list would let the loop below pass without having checked a line.
    ASSERT_FALSE(columns.empty()) << c.category << " " << c.number;
    for (int col : columns) EXPECT_EQ(col, c.column) << c.category << " " << c.number;
  }
  // APPLESAUCE CAKE: three lines at 31 on the screen; on paper the "1 Cup Sugar" one is at 30.
  EXPECT_EQ(two_column_columns(recipe(5, 28), Media::screen_only), (std::vector{31, 31, 31}));
  // The order matters: the 30 must belong to the second of the three lines.
  EXPECT_EQ(two_column_columns(recipe(5, 28), Media::paper_only), (std::vector{31, 30, 31}));
  for (const RecipeLine& l : recipe(5, 28).lines) {
    if (l.text.starts_with("1 Cup Sugar")) {
      // A line marked for both would have its right item in the same column on each medium, so the
      // sugar line has to be stored twice, once for the screen and once for paper.
      EXPECT_NE(l.media, Media::both);
    }
  }
}

TEST(Catalogue, ParticularLines) {
  const Recipe& filled = recipe(4, 1);
  int dot_leaders = 0;
  bool filling_note = false;
  for (const RecipeLine& l : filled.lines) {
    filling_note = filling_note || l.text == "Filling (make it first and let it cool)";
    // Index 35 is column 36. The line must have its last dot there, something else in column 37
    // and a blank followed by a dot earlier on. The length is tested first so that both indexes
    // exist, and a failed find gives npos, which is not below 35.
    if (l.text.size() > 37 && l.text[35] == '.' && l.text[36] != '.' && l.text.find(" .") < 35) {
      ++dot_leaders;
    }
  }
  EXPECT_TRUE(filling_note);
  EXPECT_EQ(dot_leaders, 2);

  const auto oatmeal = recipe(4, 14).lines;
  bool two_empty = false;
  // Starts at 1 because each line is compared with the one before it. These are the stored lines,
  // whatever their medium.
  for (std::size_t i = 1; i < oatmeal.size(); ++i) {
    two_empty = two_empty || (oatmeal[i].text.empty() && oatmeal[i - 1].text.empty());
  }
  EXPECT_TRUE(two_empty);

  EXPECT_EQ(recipe(5, 32).lines.back().text, "Remove from heat and mix in vanilla.Cool and beat.");

  // ODRA'S STRAWBERRY PIE, every line in order, the first an empty one.
  std::vector<std::string_view> odras;
  for (const RecipeLine& l : recipe(6, 5).lines) odras.push_back(l.text);
  EXPECT_EQ(odras,
            (std::vector<std::string_view>{
                "", "1 cup Sugar                      3 tblsp. Cornstarch",
                "1 1/2 cups Water                 1 pkg. (3 oz.) Strawberry Jello",
                "1 qt. fresh Strawberries         PIE SHELL of FRUIT COCKTAIL EGGNOG PIE",
                "Stir,boil first 3 till clear,add Jello,cool.Pour on Berries in shell.Chill."}));

  // STREUSEL COFFEECAKE: the topping headed one way on the screen, another on paper.
  const auto screen = lines_on(recipe(5, 13), Media::screen_only);
  const auto paper = lines_on(recipe(5, 13), Media::paper_only);
  // Gives the first line with exactly this text, or end(). The result points into the vector
  // passed in, so that must be a named one that outlives it.
  auto at = [](const std::vector<RecipeLine>& lines, std::string_view text) {
    return std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; });
  };
  auto sub = at(screen, "**STREUSEL TOPPING**");
  ASSERT_NE(sub, screen.end());
  EXPECT_EQ(sub->column, 29);
  // The screen sets the sub-heading between two empty lines, so it can be neither the first nor
  // the last line.
  EXPECT_TRUE((sub - 1)->text.empty() && (sub + 1)->text.empty());
  auto heading = at(paper, "  STREUSEL TOPPING  ");
  ASSERT_NE(heading, paper.end());
  EXPECT_TRUE((heading - 1)->text.empty());
  // The paper heading is 20 characters wide with its outer blanks, and the underline is as long as
  // that, not as the 16 characters of the words.
  EXPECT_EQ((heading + 1)->text, std::string(20, '*'));
  // Two lines down is the first line of the topping on both media: paper has the underline in
  // between, the screen an empty line.
  EXPECT_EQ(right_item_column((heading + 2)->text), 45);
  EXPECT_EQ(right_item_column((sub + 2)->text), 45);
}

// Uses a made-up recipe whose last line exists in a screen and a paper form, both with the same
// ingredients. Only the paper form may count, or "1 Cup Sugar" and "2 Eggs" would be listed twice.
TEST(Catalogue, ARecipesIngredientsAreThoseOfItsPaperLines) {
  constexpr MarkedIngredient listed[] = {
      {"1 cup Sugar", 1}, {"1 tblsp. Flour", 21}, {"1 Cup Sugar", 1}, {"2 Eggs", 15}};
  const RecipeLine lines[] = {
      {"CREAM", 1, Media::both},
      {"1 cup Sugar ........1 tblsp. Flour", 1, Media::both},
      {"1 Cup Sugar   2 Eggs", 1, Media::screen_only},
      {"1 Cup Sugar  2 Eggs", 1, Media::paper_only},
  };
  // Entry i belongs to line i, so there must be as many entries as lines. Each is a start and a
  // count in `listed`: none for "CREAM", the first two for the dotted line, the last two for
  // either form of the sugar line.
  const LineIngredients by_line[] = {{}, {listed, 2}, {listed + 2, 2}, {listed + 2, 2}};
  const Recipe recipe{"X", "X", 1, 1, lines};
  EXPECT_EQ(
      paper_ingredients(recipe, by_line),
      (std::vector<std::string_view>{"1 cup Sugar", "1 tblsp. Flour", "1 Cup Sugar", "2 Eggs"}));
}

TEST(Catalogue, GoldenTwistRingsEndsItsBlockWithTheYolks) {
  const auto lines = lines_on(recipe(5, 9), Media::screen_only);
  auto yolks = std::find_if(lines.begin(), lines.end(),
                            [](const RecipeLine& l) { return l.text == "3 Egg Yolks"; });
  ASSERT_NE(yolks, lines.end());
  // This and the check for yolks + 1 further down make sure that the line before and the line
  // after exist before they are read.
  ASSERT_NE(yolks, lines.begin());
  EXPECT_EQ(right_item_column((yolks - 1)->text), 33);  // directly under the two-column lines
  ASSERT_NE(yolks + 1, lines.end());
  // The next line has no right item, so the yolks are the last of the block.
  EXPECT_EQ(right_item_column((yolks + 1)->text), 0);
}

enum class Match { whole, starts, contains };

bool matches(std::string_view text, std::string_view wanted, Match how) {
  switch (how) {
    case Match::whole:
      return text == wanted;
    case Match::starts:
      return text.starts_with(wanted);
    case Match::contains:
      return text.find(wanted) != std::string_view::npos;
  }
  // Each named value returns inside the switch; this gives the function a result for anything
  // else.
  return false;
}

// Lines and words the book is known by, on both media unless a medium is named.
TEST(Catalogue, TheBookKeepsItsKnownLinesAndSpellings) {
  // A case with Media::both must hold on the screen and on paper separately, not just on one of
  // them.
  struct Case {
    int category, number;
    Media medium;
    Match how;
    std::string_view text;
  };
  // The texts are matched letter for letter, unusual spellings such as "Molassis" and
  // "Refrigirated" included, so correcting one in a recipe makes this test fail.
  const Case cases[] = {
      {4, 1, Media::both, Match::whole, "1/2 cup Sugar ......................1 1/2 tesp. Flour"},
      {4, 19, Media::both, Match::whole, "1 cup Flour"},
      {4, 3, Media::both, Match::contains, "Molassis"},
      {4, 9, Media::both, Match::contains, "Molassis"},
      {6, 3, Media::both, Match::contains, "Refrigirated"},
      {6, 4, Media::both, Match::contains, "Refrigirated"},
      {5, 8, Media::both, Match::contains, "Keep Refrigirated."},
      {5, 29, Media::both, Match::contains, "Keep Refrigirated."},
      {5, 28, Media::screen_only, Match::starts, "1 Cup Sugar"},
      {5, 28, Media::paper_only, Match::starts, "1 Cup Sugar"},
  };
  for (const Case& c : cases) {
    const Recipe& r = recipe(c.category, c.number);
    for (Media medium : {Media::screen_only, Media::paper_only}) {
      // A case that names one medium skips the other; a case for both runs twice.
      if (c.medium != Media::both && c.medium != medium) continue;
      const auto lines = lines_on(r, medium);
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                              [&](const RecipeLine& l) { return matches(l.text, c.text, c.how); }))
          << r.title << (medium == Media::screen_only ? " on screen: " : " on paper: ") << c.text;
    }
  }
  // Each dot-leader line of FILLED COOKIES: the left item, a blank, dots up to column 36, the
  // right item from column 37.
  for (const RecipeLine& l : recipe(4, 1).lines) {
    const auto dots = l.text.find(" .");
    if (dots == std::string::npos) continue;
    // Stops the test on a short line, because index 36 is read below.
    ASSERT_GT(l.text.size(), 37u) << l.text;
    // The search starts at the first dot, so the dots must run unbroken to index 35. In "1/2 cup
    // Sugar ..." the blank is at index 13, the dots fill 14 to 35 and the right item starts at 36.
    EXPECT_EQ(l.text.find_first_not_of('.', dots + 1), 36u) << l.text;
    EXPECT_NE(l.text[36], ' ') << l.text;
  }
}

// Every recipe lists what goes in, and a two-column or dot-leader line names both its items.
TEST(Catalogue, EveryRecipeListsItsIngredients) {
  for (const Category& c : the_catalogue().categories) {
    for (int n = 1; n <= c.recipe_count(); ++n) {
      const Recipe& r = c.recipe(n);
      EXPECT_GE(paper_ingredients(r).size(), 3u) << c.heading << " " << n;
      const auto by_line = ingredients_by_line(r);
      // The two lists are read by the same index below, so they must be equally long.
      ASSERT_EQ(by_line.size(), r.lines.size()) << c.heading << " " << n;
      for (std::size_t i = 0; i < r.lines.size(); ++i) {
        const RecipeLine& l = r.lines[i];
        // A dot-leader line may have only single blanks, for which right_item_column gives 0, so
        // the dots are looked for as well.
        const bool two_items = right_item_column(l.text) || l.text.find(" ..") != l.text.npos;
        if (two_items && l.column == 1) {
          EXPECT_EQ(by_line[i].size(), 2u) << l.text;
        }
      }
    }
  }
}

// An ingredient reads as it would on a shopping list: none carries the method
// words of the line it stands in ("3 Eggs", not "3 Eggs and beat 2 min. more").
TEST(Catalogue, NoIngredientCarriesTheMethodAroundIt) {
  // The search minds case, so "Beat " and "beat " are both listed. The blank at the end lets a
  // word such as "beaten" pass, while "stir" without one also catches "stirred".
  constexpr std::string_view method_words[] = {
      "beat ",      "Beat ",    "stir",     "Stir",          "till ",  "until",
      "let stand",  "sprinkle", "tossed",   "one at a time", "remove", "roll ",
      "while warm", "keep the", "save the", "dust with"};
  for (const Category& c : the_catalogue().categories) {
    for (int n = 1; n <= c.recipe_count(); ++n) {
      for (std::string_view ingredient : paper_ingredients(c.recipe(n))) {
        // Catches an ingredient cut off too late, such as "3 Eggs and", which none of the words
        // above would find.
        EXPECT_FALSE(ingredient.ends_with(" and")) << c.heading << " " << n << ": " << ingredient;
        for (std::string_view words : method_words) {
          EXPECT_EQ(ingredient.find(words), std::string_view::npos)
              << c.heading << " " << n << ": " << ingredient;
        }
      }
    }
  }
}

// The second of APPLESAUCE CAKE's three two-column lines is the "1 Cup Sugar" one.
TEST(Catalogue, ApplesauceCakesSugarLineIsItsSecondTwoColumnLine) {
  for (Media medium : {Media::screen_only, Media::paper_only}) {
    std::vector<std::string_view> two_column;
    // The list from lines_on is gone after the loop, but the views kept here point to the
    // catalogue's constant text, not into that list.
    for (const RecipeLine& l : lines_on(recipe(5, 28), medium)) {
      if (right_item_column(l.text)) two_column.push_back(l.text);
    }
    // Needed before two_column[1] is read.
    ASSERT_EQ(two_column.size(), 3u);
    EXPECT_TRUE(two_column[1].starts_with("1 Cup Sugar")) << two_column[1];
  }
}

// Recipes whose first line of text, on the screen or on paper, is an ingredient.
TEST(Catalogue, TheseRecipesOpenWithAnIngredient) {
  struct Case {
    int category, number;
    Media medium;
    std::size_t index;  // the position of the first line of text among that medium's lines
  };
  const Case cases[] = {
      {1, 1, Media::screen_only, 0},  // CHERRY BLINKS, row 3
      {1, 2, Media::screen_only, 1},  // SNICKER DOODLES, row 4 under an empty row
      {1, 2, Media::paper_only, 0},   // and directly under its underline on paper
      {5, 13, Media::paper_only, 0},  // STREUSEL COFFEECAKE
  };
  for (const Case& c : cases) {
    const auto lines = lines_on(recipe(c.category, c.number), c.medium);
    ASSERT_LT(c.index, lines.size());
    // With all lines before it empty, the line at the index is the first one with text.
    for (std::size_t i = 0; i < c.index; ++i) EXPECT_TRUE(lines[i].text.empty());
    const std::string_view first = lines[c.index].text;
    // An ingredient line begins with its quantity.
    EXPECT_TRUE(!first.empty() && first[0] >= '1' && first[0] <= '9')
        << c.category << " " << c.number << ": " << first;
  }
}

// The yield of a recipe, where it has one, is what its own words say it makes
// or serves, counted: "Makes about 3 1/2 doz." is 42, "Serves 12 to 15" is
// 12-15. Every recipe that says so has one; none is made up.
TEST(Catalogue, YieldsAreTheRecipesOwnCounts) {
  // How the few recipes that count in their own way say it.
  const std::map<std::string, std::string> said_otherwise = {
      {"3 4", "Cut each strip in 8"},      // DANISH PUFF PASTRY: two strips of 8
      {"2 8", "Set 36 small paper cups"},  // PEANUT BUTTER CUPS
      {"2 3", "Makes about 5 lbs."},       // GERMAN SWEET CHOCOLATE FUDGE
  };
  int yields = 0;
  for (const Category& c : the_catalogue().categories) {
    for (int n = 1; n <= c.recipe_count(); ++n) {
      const Recipe& r = c.recipe(n);
      std::string text;
      // Joined with a blank after each line, so that words split over two lines are still found as
      // one phrase.
      for (const RecipeLine& l : lines_on(r, Media::paper_only)) text += std::string(l.text) + " ";
      const std::string_view yield = recipe_marks(c.number, n).yield;
      const std::string key = std::to_string(c.number) + " " + std::to_string(n);
      const bool says =
          std::regex_search(text, std::regex("[Mm]akes |Serves |in [0-9]+ (bars|squares)")) ||
          said_otherwise.count(key);
      // Works both ways: a yield without words in the recipe fails, and so do words without a
      // yield.
      EXPECT_EQ(!yield.empty(), says) << r.title << ": " << yield;
      if (yield.empty()) continue;
      ++yields;
      // For these recipes only the wording is checked, since their text need not state the yield's
      // number: two strips cut in 8 make 16. They still count towards the total.
      if (const auto other = said_otherwise.find(key); other != said_otherwise.end()) {
        EXPECT_NE(text.find(other->second), std::string::npos) << r.title;
        continue;
      }
      // The part before the first blank, or the whole yield if it has none. For a range such as
      // "12-15", stoi stops at the hyphen and gives 12. A yield that does not begin with a number
      // makes stoi throw, which fails the test.
      const std::string count(yield.substr(0, yield.find(' ')));
      const int first = std::stoi(count);
      // The ways a recipe may state the count. "12-15" is also looked for as " 12 to ". The blank
      // in front keeps a 2 from being found at the end of 12.
      std::vector<std::string> stated = {" " + count + ".", " " + count + " ",
                                         " " + count.substr(0, count.find('-')) + " to "};
      if (first % 12 == 0) stated.push_back(" " + std::to_string(first / 12) + " do");
      // Half dozens: 42 leaves 6 when divided by 12, so " 3 1/2 do" is looked for, while 36 gives
      // " 3 do" above. Stopping at "do" fits both "doz." and "dozen".
      if (first % 12 == 6) stated.push_back(" " + std::to_string(first / 12) + " 1/2 do");
      EXPECT_TRUE(
          std::any_of(stated.begin(), stated.end(),
                      [&](const std::string& s) { return text.find(s) != std::string::npos; }))
          << r.title << ": " << yield;
    }
  }
  // Pins the total, because a recipe that lost its yield together with the words for it would pass
  // all the checks above.
  EXPECT_EQ(yields, 53);
}
// What a cook needs that the recipes once left out is listed with its amount:
// the nuts DANISH PUFF PASTRY is sprinkled with, the icing of PINEAPPLE
// SPONGE COOKIES with the juice saved for it.
TEST(Catalogue, TheIngredientsAMethodNamesAreListedWithTheirAmounts) {
  // The whole ingredient must match, amount included, and it must be among those of the paper
  // lines; one found only on the screen does not count.
  const auto listed = [](int category, int number, std::string_view ingredient) {
    const auto all = paper_ingredients(recipe(category, number));
    return std::find(all.begin(), all.end(), ingredient) != all.end();
  };
  EXPECT_TRUE(listed(3, 4, "1/2 cup chopped Nuts"));
  EXPECT_TRUE(listed(4, 8, "1 cup Powdered Sugar"));
  EXPECT_TRUE(listed(4, 8, "2 tblsp. saved Pineapple Juice"));
  EXPECT_TRUE(listed(4, 8, "3/4 cup Crushed Pineapple,drained"));
  // The jelly of the prints and the sugar the snaps are rolled in, with their amounts.
  EXPECT_TRUE(listed(4, 6, "1/3 cup Jelly"));
  EXPECT_TRUE(listed(4, 12, "1/4 cup Sugar"));
  // Whites that only a hot syrup warms are from pasteurized eggs, as in FROZEN STRAWBERRY DELIGHT.
  EXPECT_TRUE(listed(5, 16, "2 Egg Whites from pasteurized eggs"));
  // FILLED COOKIES: the filling, cooked and cooled first, stands before the dough.
  const auto filled = paper_ingredients(recipe(4, 1));
  // Must hold before the entries are read by position. Raisins at 2 and shortening at 5 then show
  // which part comes first.
  ASSERT_EQ(filled.size(), 13u);
  EXPECT_EQ(filled[2], "1 cup Chopped Raisins");
  EXPECT_EQ(filled[5], "1/2 cup Shortening");
}

}  // namespace
}  // namespace catalogue
