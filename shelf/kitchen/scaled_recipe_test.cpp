// Scaled recipes of the book: scaled by 1 every line stands as it was; scaled
// by the factors users give, no line passes 76 characters and each recipe
// reads as the book would write it (by hand, for a few); and every count of
// eggs, yolks or whites is marked to stay whole.
#include "shelf/kitchen/scaled_recipe.h"

#include <gtest/gtest.h>

#include "shelf/formats/recipe_text.h"
#include "shelf/kitchen/scaling.h"
#include "shelf/library/library.h"
#include "shelf/library/names.h"

namespace shelf {
namespace {

std::string scaled_text(std::string_view name, Amount factor, std::string_view factor_text) {
  const std::vector<RecipeRef> found = the_book().recipes_named(name);
  EXPECT_EQ(found.size(), 1u) << name;
  const catalogue::Recipe& recipe = *found.at(0).recipe;
  const ScaledRecipe scaled(recipe, catalogue::recipe_marks(recipe), factor, factor_text);
  return recipe_text(scaled.recipe());
}

TEST(ScaledRecipe, ScaledByOneEveryLineStandsAsItWas) {
  for (const RecipeRef& ref : the_book().all_recipes()) {
    const catalogue::Recipe& recipe = *ref.recipe;
    const ScaledRecipe scaled(recipe, catalogue::recipe_marks(recipe), Amount(1), "1");
    const auto lines = scaled.recipe().lines;
    ASSERT_EQ(lines.size(), recipe.lines.size() + 1) << ref.name();
    EXPECT_EQ(lines[0].text, scale_note("1"));
    for (std::size_t i = 0; i < recipe.lines.size(); ++i) {
      EXPECT_EQ(lines[i + 1].text, recipe.lines[i].text) << ref.name();
      EXPECT_EQ(lines[i + 1].column, recipe.lines[i].column) << ref.name();
      EXPECT_EQ(lines[i + 1].media, recipe.lines[i].media) << ref.name();
    }
  }
}

// Candy and cooked frosting are made in batches when scaled up; a pie or a
// layer is made whole, or smaller as its recipe says, when scaled down; the
// line stands under the scale line, and at other factors there is none.
TEST(ScaledRecipe, SaysWhatDoesNotScaleUnderTheScaleLine) {
  struct Case {
    std::string_view name;
    Amount factor;
    std::string_view note;  // empty: no line of its own
  };
  const Case cases[] = {
      {"meros fudge", Amount(3),
       "Make 3 batches, one after another: a larger pot boils over and burns."},
      {"white mountain frosting", Amount(5, 2),
       "Make 3 batches, each 1/3 of these: a larger pot boils over and burns."},
      {"meros fudge", Amount(1, 2), ""},
      {"fruit pies", Amount(1, 2), "Make the whole recipe, or a pie of 7 inches."},
      {"yellow delicate cake", Amount(1, 2), "Make the whole recipe, or one 9 inch layer."},
      {"blackberry pie", Amount(2), ""},
      {"carrot cake", Amount(1, 2), ""},
  };
  for (const Case& c : cases) {
    const std::string text = scaled_text(c.name, c.factor, "F");
    const std::string lines_after_scale =
        text.substr(text.find(scale_note("F")) + scale_note("F").size() + 1);
    const std::string next = lines_after_scale.substr(0, lines_after_scale.find('\n'));
    if (c.note.empty()) {
      EXPECT_FALSE(next.starts_with("Make ")) << c.name << ": " << next;
    } else {
      EXPECT_EQ(next, c.note) << c.name;
    }
  }
}

// Checked by hand: amounts in kitchen measures, whole eggs with how to
// measure a part, columns and dot leaders kept, a line cut where a grown
// column would reach the next, the yield scaled, pans and times as written.
TEST(ScaledRecipe, ReadsAsTheBookWouldWriteIt) {
  EXPECT_EQ(scaled_text("yankee molasses puffs", Amount(3), "3"), R"(YANKEE MOLASSES PUFFS
*********************
Scaled by 3: the pan size and the times are the original's.
1 1/2 cups Shortening            1 1/2 cups Sugar
3 Eggs                           1 1/2 cups Molassis
1 1/2 cups Hot Coffee            7 1/2 cups Flour
1 tblsp. Soda                    1 1/2 tesp. Salt
1 tblsp. Ginger                  1 1/2 tesp. Nutmeg

Cream shortening and sugar.Beat in egg and molassis.
Sift dry ingredients together and add alternately with the hot coffee.
Drop by rounded tesp. 2 inches apart on greased cookie sheet.
Bake at 375 for 10-12 min., until tops spring back when touched.
Frost with thin powdered sugar icing if you like.
Makes about 10 1/2 doz. soft puffs.
)");
  EXPECT_EQ(scaled_text("filled cookies", Amount(1, 2), "1/2"), R"(FILLED COOKIES
**************
Scaled by 1/2: the pan size and the times are the original's.
Filling (make it first and let it cool)
1/4 cup Sugar ......................3/4 tesp. Flour
1/2 cup Chopped Raisins ............3 tblsp. Water
Cook over low heat, stirring, until thick. Add 1/4 tesp. Lemon Juice.
Cool, then chill while the dough chills.

Cream together
1/4 cup Shortening
1/2 cup Sugar
1 Egg (1/2: beat it and use 1 1/2 tblsp.)
1/4 cup Milk
1/2 tesp. Vanilla
SIFT and blend in
1 3/4 cups Flour
1 tesp. Baking Powder
1/4 tesp. Salt
Chill dough 1 hour.Roll 1/8 inch thick,cut with a 2 1/2 inch round cutter.
Put 1 tesp. cold filling on half the rounds,cover with the rest,press edges.
Bake on greased sheet at 375 for 10-12 min.Makes about 1 1/2 doz.
)");
  EXPECT_EQ(scaled_text("streusel coffee cake", Amount(3, 2), "1.5"), R"(STREUSEL COFFEECAKE
*******************
Scaled by 1.5: the pan size and the times are the original's.
2 1/4 Cups Flour              1 Cup + 2 tblsp. Sugar
1 tblsp. Baking Powder        3/4 tesp. Salt
1/4 Cup + 2 tblsp. Shortening
                              1 Cup + 2 tblsp. Milk
2 Eggs (1 1/2: beat the last and use 1 1/2 tblsp.)
Blend all together,then beat hard 1/2 min. Spread half the batter in a
greased 9 inch square pan.

  STREUSEL TOPPING
********************
3/4 Cup Brown Sugar,packed                  3 tblsp. Flour
1 tblsp. Cinnamon                           3 tblsp. Butter,melted
3/4 Cup Chopped Nuts
Mix.Sprinkle half over batter in pan.Add rest of batter and sprinkle the
rest of topping over it. Bake at 375 for 25-30 min. Serve warm.
)");
  EXPECT_EQ(scaled_text("thumbprint", Amount(3, 4), "3/4"), R"(THUMBPRINT COOKIES
******************
Scaled by 3/4: the pan size and the times are the original's.
Cream together
1/4 cup + 2 tblsp. Butter      3 tblsp. Brown Sugar
1 Egg Yolk (3/4: beat it and use 2 1/4 tesp.) (keep the White)
                               1/4 tesp. Vanilla
SIFT and blend in
3/4 cup Flour                  1/8 tesp. Salt
Roll dough into 1 inch balls. Dip in slightly beaten
egg white, then roll in 1/2 cup + 1 tblsp. finely chopped nuts.
Place 1 inch apart on ungreased sheet.Bake at 350 for 5 min.
Take out and press thumb gently on top of each cookie.
Bake 8 min. longer. Cool and fill the prints with
1/4 cup Jelly or tinted powdered sugar icing. Makes about 1 1/8 doz.
)");
}

// An amount of the method that the recipe files mark scales with the recipe,
// beside the yield on the same line.
TEST(ScaledRecipe, TheMarkedAmountsOfTheMethodScale) {
  EXPECT_NE(scaled_text("muffins/8", Amount(1, 3), "1/3")
                .find("brown. Makes 4-5. For drop biscuits use 1/3 cup milk,drop by"),
            std::string::npos);
  EXPECT_NE(scaled_text("pies/4", Amount(2), "2").find("Heat 2 cups Eggnog with Sugar"),
            std::string::npos);
}

TEST(ScaledRecipe, WhatTheRecipeMakesIsScaled) {
  struct Case {
    std::string_view text;
    Amount factor;
    std::string_view scaled;
  };
  const Case cases[] = {
      {"Makes about 5 dozen.", Amount(2), "Makes about 10 dozen."},
      {"Bake 12 min.Makes 12.", Amount(1, 2), "Bake 12 min.Makes 6."},
      {"Serves 12 to 15.", Amount(2), "Serves 24 to 30."},
      {"brown. Makes 12-15. For drop biscuits", Amount(1, 3),
       "brown. Makes 4-5. For drop biscuits"},
      {"Makes about 5 lbs.", Amount(1, 3), "Makes about 1 2/3 lbs."},
      {"Makes 9 servings.", Amount(1, 2), "Makes 5 servings."},
      {"Bake at 350 for 12 min.", Amount(2), "Bake at 350 for 12 min."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(laid_out(c.text, 1, yield_rewrites(c.text, c.factor)),
              std::vector<std::string>{std::string(c.scaled)})
        << c.text;
  }
}

TEST(ScaledRecipe, NoScaledLinePassesSeventySixCharacters) {
  const Amount factors[] = {Amount(2),    Amount(3),  Amount(1, 2),  Amount(3, 2),
                            Amount(3, 4), Amount(12), Amount(1, 12), Amount(7, 10)};
  for (const Amount factor : factors) {
    for (const RecipeRef& ref : the_book().all_recipes()) {
      const catalogue::Recipe& recipe = *ref.recipe;
      const ScaledRecipe scaled(recipe, catalogue::recipe_marks(recipe), factor, "3/4");
      for (const catalogue::RecipeLine& line : scaled.recipe().lines) {
        EXPECT_LE(line.column - 1 + static_cast<int>(line.text.size()), 76)
            << ref.name() << ": " << line.text;
      }
    }
  }
}

// The mark is the line's: a marked line counts eggs, and every line that does is marked.
TEST(ScaledRecipe, EveryCountOfEggsIsMarkedToStayWhole) {
  for (const RecipeRef& ref : the_book().all_recipes()) {
    for (const auto& line : catalogue::ingredients_by_line(*ref.recipe)) {
      const bool marked = !line.empty() && line[0].whole_count;
      bool eggs = false;
      for (const catalogue::MarkedIngredient& ingredient : line) {
        EXPECT_EQ(ingredient.whole_count, marked) << ref.name() << ": " << ingredient.text;
        eggs = eggs || counts_eggs(ingredient.text);
      }
      EXPECT_EQ(marked, eggs) << ref.name() << ": " << (line.empty() ? "" : line[0].text);
    }
  }
}

}  // namespace
}  // namespace shelf
