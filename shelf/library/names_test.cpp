// Category words and numbers, and recipe names: CATEGORY/NUMBER, exact titles
// and menu words before unique starts, and the ambiguous ones.
#include "shelf/library/names.h"

#include <gtest/gtest.h>

#include "shelf/library/library.h"

namespace shelf {
namespace {

TEST(Names, CategoriesByNumberOrWordInAnyCase) {
  struct Case {
    const char* name;
    std::optional<int> number;
  };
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
    const auto by_title = the_book().recipes_named(ref.recipe->title);
    EXPECT_NE(std::find(by_title.begin(), by_title.end(), ref), by_title.end()) << ref.name();
  }
  EXPECT_EQ(the_book().all_recipes().size(), 92u);
}

}  // namespace
}  // namespace shelf
