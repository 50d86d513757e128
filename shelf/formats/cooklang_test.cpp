// Recipes as Cooklang: the file names, and a recipe's text with its
// metadata, sections and marked ingredients.
#include "shelf/formats/cooklang.h"

#include <gtest/gtest.h>

#include <set>

#include "shelf/library/library.h"

namespace shelf {
namespace {

// Checks the two Cooklang functions against recipes of the_book(), looked up by a category's word
// and a number and taken as the first match. One test compares file names and walks the whole book
// for names that meet. The other compares one recipe's text in full and looks for fragments in a
// second, whose filling and later steps show how sections follow one another.
TEST(Cooklang, FileNamesAreLowerCaseAsciiAndEachItsOwn) {
  EXPECT_EQ(cooklang_file_name(the_book().recipes_named("cookies/1")[0]),
            "cookies-01-filled-cookies.cook");
  EXPECT_EQ(cooklang_file_name(the_book().recipes_named("cookies/7")[0]),
            "cookies-07-m-m-cookies.cook");
  EXPECT_EQ(cooklang_file_name(the_book().recipes_named("pies/5")[0]),
            "pies-05-odra-s-strawberry-pie.cook");
  EXPECT_EQ(cooklang_file_name(the_book().recipes_named("muffins/8")[0]),
            "muffins-08-b-p-biscuits.cook");
  EXPECT_EQ(cooklang_file_name(the_book().recipes_named("cakes/24")[0]),
            "cakes-24-frosted-delight.cook");
  std::set<std::string> names;
  // The set keeps one of equal names, so two recipes that share a file name would leave its size
  // below the number of recipes walked.
  for (const RecipeRef& ref : the_book().all_recipes()) names.insert(cooklang_file_name(ref));
  EXPECT_EQ(names.size(), 92u);
}

TEST(Cooklang, ARecipeWithItsPartsAndIngredientsInPlace) {
  // The text is compared byte for byte. "Refrigirated" and the full stops with no space after them
  // are expected as they stand, so mending the spelling here would fail the test.
  EXPECT_EQ(cooklang(the_book(), the_book().recipes_named("cakes/29")[0]),
            ">> title: CARROT CAKE\n"
            ">> category: Cakes and Frosting\n"
            "\n"
            "BEAT TOGETHER: @Eggs{4}, @Sugar{2%cups}, @Oil{1 1/4%cups}.\n"
            "\n"
            "SIFT: @Flour{2%cups}, @Soda{2%tsp}, @Cinnamon{2%tsp}, @Salt{1%tsp}.\n"
            "\n"
            "STIR IN: @grated Carrots{3%cups},@chopped Nuts{1/2%cup}.\n"
            "\n"
            "Add sifted things to egg mixture and beat well.Stir in carrots and nuts. Pour into "
            "greased and floured 9x13 pan.Bake at 350 for 40-45 min. Cool in pan.\n"
            "\n"
            "== FROSTING ==\n"
            "\n"
            "@Cream Cheese{8%oz}, @Butter{1/2%cup}(softened), @Powdered Sugar{1%lb}, "
            "@Vanilla{2%tsp}\n"
            "\n"
            "Beat until smooth.Spread on cooled cake.Keep Refrigirated.\n");
  const std::string cookies = cooklang(the_book(), the_book().recipes_named("cookies/1")[0]);
  EXPECT_NE(cookies.find(">> yield: 36 cookies\n"), std::string::npos) << cookies;
  EXPECT_NE(cookies.find("@Chopped Raisins{1%cup}"), std::string::npos) << cookies;
  // The filling is a section; the cookies' steps after it are of none.
  EXPECT_NE(cookies.find("chills.\n\n==\n\nCream together @Shortening{1/2%cup}"), std::string::npos)
      << cookies;
}

}  // namespace
}  // namespace shelf
