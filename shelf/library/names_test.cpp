// Category words and numbers, and recipe names: CATEGORY/NUMBER, exact titles
// and menu words before unique starts, and the ambiguous ones.
#include "shelf/library/names.h"

#include <gtest/gtest.h>

#include "shelf/library/library.h"

namespace shelf {
namespace {

// Runs category names, recipe names, typed factors and grouped words through tables of cases, and
// prints the offending name or word when one fails. Categories are asked of category_named alone,
// while recipes are looked up in the_book(), so those expected places follow what the catalogue
// holds. The grouping test ties the two together, handing grouped_names lookups built from both.
TEST(Names, CategoriesByNumberOrWordInAnyCase) {
  struct Case {
    const char* name;
    std::optional<int> number;
  };
  // Numbers are compared by value, so "05" is 5, but "5.0" names nothing. A word must be one of
  // the listed ones whole: "cookies" is 4, while "cookie" is nothing.
  const Case cases[] = {
      {"1", 1},       {"6", 6},         {"Snacks", 1},    {"BROWNIES", 1}, {"pastries", 1},
      {"fudge", 2},   {"Candy", 2},     {"muffins", 3},   {"biscuits", 3}, {"Biscuts", 3},
      {"cookies", 4}, {"cakes", 5},     {"cake", 5},      {"FROSTING", 5}, {"pies", 6},
      {"pie", 6},     {" cookies ", 4}, {"0", {}},        {"7", 7},        {"05", 5},
      {"mine", 7},    {"MINE", 7},      {"8", {}},        {"5.0", {}},     {"cookie", {}},
      {"bread", {}},  {"", {}},         {"snacks/1", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(category_named(c.name), c.number) << "'" << c.name << "'";
}

TEST(Names, RecipesByPlaceTitleMenuWordsOrAUniqueStart) {
  struct Case {
    const char* name;
    std::vector<std::string> found;  // CATEGORY/NUMBER of each recipe named
  };
  // The found places are compared in order, so "peanut b" must give its four in the order of the
  // categories. "peanut blossom" gives snacks/3 alone although "peanut blossoms" begins with it
  // too, because a whole match goes before a start.
  const Case cases[] = {
      {"cakes/29", {"cakes/29"}},
      {"5/29", {"cakes/29"}},
      {"Frosting/1", {"cakes/1"}},
      {"cakes/33", {}},
      {"cakes/0", {}},
      {"bread/1", {}},
      {"CARROT CAKE", {"cakes/29"}},
      {"carrot  cake ", {"cakes/29"}},
      {"carr", {"cakes/29"}},
      {"peanut blossom", {"snacks/3"}},
      {"peanut blossoms", {"cookies/2"}},
      {"peanut b", {"snacks/3", "fudge/8", "muffins/5", "cookies/2"}},
      {"frosted delight", {"cookies/19", "cakes/24"}},
      {"pan tarts", {"snacks/5"}},
      {"pan tartes", {"snacks/5"}},
      {"pan tart", {"snacks/5"}},
      {"olu's surprise", {"muffins/6"}},
      {"olus", {"muffins/6"}},
      {"m & m", {"cookies/7"}},
      {"gold & spice", {"cakes/6"}},
      {"apple c", {"snacks/8", "snacks/9", "cakes/31"}},
      {"apple cake", {"cakes/31"}},
      {"rhubarb", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found;
    for (const RecipeRef& ref : the_book().recipes_named(c.name)) found.push_back(ref.name());
    EXPECT_EQ(found, c.found) << "'" << c.name << "'";
  }
}

TEST(Names, EveryRecipeIsFoundByItsPlaceAndItsTitle) {
  for (const RecipeRef& ref : the_book().all_recipes()) {
    EXPECT_EQ(the_book().recipes_named(ref.name()), std::vector{ref});
    // Two recipes can share a title, as "frosted delight" shows, so the title need only find this
    // recipe among others, where the place must find it alone.
    const auto by_title = the_book().recipes_named(ref.recipe->title);
    EXPECT_NE(std::find(by_title.begin(), by_title.end(), ref), by_title.end()) << ref.name();
  }
  // Keeps the loop from passing on an empty book; the number changes whenever a recipe is added or
  // taken out.
  EXPECT_EQ(the_book().all_recipes().size(), 92u);
}

TEST(Names, BlanksAroundTheFactorAreTaken) {
  for (const char* typed :
       {"carrot cake*2", "carrot cake * 2", "carrot cake *2", "carrot cake* 2"}) {
    const RecipeName name = read_recipe_name(typed);
    EXPECT_EQ(name.name, "carrot cake") << typed;
    EXPECT_EQ(name.factor, "2") << typed;
  }
  // "2 3" has a blank in it, so it is not one word and cannot be a factor.
  EXPECT_EQ(read_recipe_name("carrot cake * 2 3").factor, std::nullopt);
}

// Words join into one name where one of them names nothing alone, and are
// refused where they read both ways; the lookups are the book's, with the
// categories taken as names.
TEST(Names, WordsJoinIntoTheNamesTheyMake) {
  const NameLookups lookups{
      [](std::string_view word) {
        return category_named(word) || !the_book().recipes_named(word).empty();
      },
      [](std::string_view words) { return the_book().recipes_named(words).size() == 1; }};
  struct Case {
    std::vector<std::string_view> words;
    std::vector<std::string> names;
    std::optional<std::string> both_ways;
  };
  // "carrot" and "cake" each name something alone and together name one recipe, so that case
  // yields no names and reports the run.
  const Case cases[] = {
      {{"pies", "cakes/29"}, {"pies", "cakes/29"}, {}},
      {{"carrot", "cake", "pies"}, {}, "carrot cake"},
      {{"carrot cake", "*", "2", "pies"}, {"carrot cake*2", "pies"}, {}},
      {{"cakes/29", "*2"}, {"cakes/29*2"}, {}},
      {{"cakes/29*", "2"}, {"cakes/29*2"}, {}},
      {{"nothing", "at", "all"}, {"nothing", "at", "all"}, {}},
  };
  for (const Case& c : cases) {
    const GroupedNames grouped = grouped_names(c.words, lookups);
    // The first word labels a failure, so a case needs at least one word.
    EXPECT_EQ(grouped.names, c.names) << c.words[0];
    EXPECT_EQ(grouped.both_ways, c.both_ways) << c.words[0];
  }
}

}  // namespace
}  // namespace shelf
