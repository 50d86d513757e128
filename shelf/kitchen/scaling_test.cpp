// Scaling an ingredient: amounts and ranges written as the book writes them,
// units and counted words in the number the new amount asks, package sizes
// kept, whole counts rounded with the exact amount beside them; and the
// factors a user may give.
#include "shelf/kitchen/scaling.h"

#include <gtest/gtest.h>

namespace shelf {
namespace {

// Checks scaling from the outside, through whole lines and the exact text expected back, so
// rounding, choice of unit, plurals and kept words are tested together. Tables of cases run
// through scaled_ingredient, read_factor and counts_eggs; the spelling test first gathers
// Spellings from sample lines with spellings_of and passes them on. No state is shared between the
// tests, so a case can be added to a table without touching the others.
TEST(Scaling, AnIngredientAsTheBookWouldWriteItScaled) {
  struct Case {
    std::string_view ingredient;
    Amount factor;
    // Count::whole asks for whole numbers whatever the noun; with Count::any the table of counted
    // things can still ask for them, as for "2 Eggs" by 1/3.
    Count count;
    std::string_view scaled;
  };
  // Volumes are easiest checked in teaspoons, 48 to a cup and 3 to a tablespoon. 1 Cup by 1/6 is
  // 8, so 2 tblsp. + 2 tesp.; 2/3 cup by 1/3 is 10 2/3, which is rounded to 3 1/2 tblsp., or 10
  // 1/2.
  const Case cases[] = {
      {"1/2 cup Butter,soft", Amount(3), Count::any, "1 1/2 cups Butter,soft"},
      {"1 Cup Sugar", Amount(2, 3), Count::any, "2/3 Cup Sugar"},
      {"1 Cup Sugar", Amount(1, 6), Count::any, "2 tblsp. + 2 tesp. Sugar"},
      {"1 Cup Sugar", Amount(1, 12), Count::any, "1 tblsp. + 1 tesp. Sugar"},
      {"2 1/4 Cups Flour", Amount(1, 2), Count::any, "1 Cup + 2 tblsp. Flour"},
      {"1 1/2 cups Flour", Amount(1, 2), Count::any, "3/4 cup Flour"},
      {"1/2 tesp. Salt", Amount(3, 2), Count::any, "3/4 tesp. Salt"},
      {"3 tesp. Baking Powder", Amount(3), Count::any, "3 tblsp. Baking Powder"},
      {"1 tesp. Soda", Amount(1, 3), Count::any, "1/4 tesp. Soda"},
      {"1/3 cup Oil", Amount(3, 4), Count::any, "1/4 cup Oil"},
      {"2/3 cup Oil", Amount(1, 3), Count::any, "3 1/2 tblsp. Oil"},
      {"1 pkg.(12 oz.) Chocolate Chips", Amount(2), Count::any, "2 pkg.(12 oz.) Chocolate Chips"},
      {"2 cans (21 oz. each) Pie Filling", Amount(1, 2), Count::any,
       "1 can (21 oz. each) Pie Filling"},
      {"1 can (21 oz.) Cherry Pie Filling", Amount(1, 2), Count::any,
       "1 can (21 oz.) Cherry Pie Filling (use 1/2)"},
      {"1 Can (20 oz.) Pineapple Slices", Amount(3), Count::any,
       "3 Cans (20 oz.) Pineapple Slices"},
      {"1 lb. Powdered Sugar", Amount(2), Count::any, "2 lbs. Powdered Sugar"},
      {"2 cups Powdered Sugar (1 lb.)", Amount(1, 2), Count::any, "1 cup Powdered Sugar (1/2 lb.)"},
      {"8 oz. Cream Cheese", Amount(1, 3), Count::any, "2 2/3 oz. Cream Cheese"},
      {"7-8 tblsp. cold Water", Amount(2), Count::any, "3/4 cup + 2 tblsp. to 1 cup cold Water"},
      {"7-8 tblsp. cold Water", Amount(1, 2), Count::any, "3 1/2 tblsp. to 1/4 cup cold Water"},
      {"1-2 tesp. Milk", Amount(3), Count::any, "1-2 tblsp. Milk"},
      {"1 to 2 tablespoons water", Amount(1, 3), Count::any, "1 to 2 tesp. water"},
      {"4 to 4 1/2 Cups Flour", Amount(1, 2), Count::any, "2 to 2 1/4 Cups Flour"},
      {"2 Bananas,sliced", Amount(1, 2), Count::any, "1 Banana,sliced"},
      {"3 tart Apples,peeled", Amount(1, 2), Count::any, "1 1/2 tart Apples,peeled"},
      {"24 Chocolate Kisses,unwrapped", Amount(1, 24), Count::any, "1 Chocolate Kiss,unwrapped"},
      {"9 Maraschino Cherries", Amount(1, 9), Count::any, "1 Maraschino Cherry"},
      {"15 Maraschino Cherries,quartered", Amount(1, 2), Count::any,
       "8 Maraschino Cherries,quartered"},
      {"24 Lollypop Sticks", Amount(1, 2), Count::any, "12 Lollypop Sticks"},
      {"Dash of Salt", Amount(2), Count::any, "Dash of Salt"},
      {"1 Egg", Amount(2), Count::whole, "2 Eggs"},
      {"1 Egg", Amount(1, 3), Count::whole, "1 Egg (1/3: beat it and use 1 tblsp.)"},
      {"1 Egg", Amount(3, 2), Count::whole, "2 Eggs (1 1/2: beat the last and use 1 1/2 tblsp.)"},
      {"3 Eggs,one at a time", Amount(1, 2), Count::whole,
       "2 Eggs (1 1/2: beat the last and use 1 1/2 tblsp.),one at a time"},
      {"3 Egg Whites", Amount(1, 3), Count::whole, "1 Egg White"},
      {"1 Egg Yolk (keep the White)", Amount(2), Count::whole, "2 Egg Yolks (keep the White)"},
      {"2 Egg Whites from pasteurized eggs", Amount(1, 2), Count::whole,
       "1 Egg White from pasteurized eggs"},
      {"1 beaten Egg", Amount(1, 4), Count::whole,
       "1 beaten Egg (1/4: beat it and use 2 1/4 tesp.)"},
      {"2 Eggs", Amount(1, 3), Count::any, "1 Egg (2/3: beat it and use 2 tblsp.)"},
      // Imported recipes, in the shapes sites write.
      {"4 large eggs", Amount(1, 2), Count::any, "2 large eggs"},
      {"1000 g flour", Amount(1, 3), Count::any, "335 g flour"},
      {"1 kg flour", Amount(3, 2), Count::any, "1.5 kg flour"},
      {"500 g flour", Amount(1, 8), Count::any, "65 g flour"},
      {"1 tsp salt", Amount(1, 8), Count::any, "1/8 tsp salt"},
      {"250 ml milk", Amount(1, 3), Count::any, "85 ml milk"},
      {"100-150 g sugar", Amount(1, 3), Count::any, "35-50 g sugar"},
      {"0.8-2.4 kg flour", Amount(1, 2), Count::any, "400 g to 1.2 kg flour"},
      {"1 l water", Amount(1, 2), Count::any, "500 ml water"},
      {"24 oz chocolate", Amount(1, 2), Count::any, "12 oz chocolate"},
      {"15 oz can tomatoes", Amount(2), Count::any, "2 (15 oz) cans tomatoes"},
      {"1 15 oz can pumpkin", Amount(2), Count::any, "2 15 oz cans pumpkin"},
      {"2 (15 ounce) cans black beans", Amount(1, 2), Count::any, "1 (15 ounce) can black beans"},
      {"1/2 cup (100 g) sugar, plus 2 tablespoons", Amount(2), Count::any,
       "1 cup (200 g) sugar, plus 1/4 cup"},
      {"2 tablespoons butter, melted", Amount(1, 2), Count::any, "1 tablespoon butter, melted"},
      {"1 1/2 teaspoons vanilla", Amount(2), Count::any, "1 tblsp. vanilla"},
      {"3 cups all-purpose flour", Amount(1, 3), Count::any, "1 cup all-purpose flour"},
      {"2 pinches salt", Amount(1, 2), Count::any, "1 pinch salt"},
      {"For the frosting:", Amount(2), Count::any, "For the frosting:"},
  };
  for (const Case& c : cases) {
    // No spellings are passed, so a unit the line does not name comes out in the default form,
    // such as "tblsp.". The ingredient is printed on failure to tell which case broke, and the
    // loop goes on to the rest.
    EXPECT_EQ(scaled_ingredient(c.ingredient, c.factor, c.count), c.scaled) << c.ingredient;
  }
}

// A unit written anew is spelled as the recipe spells its units.
TEST(Scaling, ANewUnitIsSpelledAsTheRecipeSpellsIt) {
  const std::string_view own[] = {"1 T. Butter", "1/2 t. Salt", "1 Cup Sugar"};
  const Spellings spellings = spellings_of(own);
  // Half a tablespoon is 1 1/2 teaspoons, a unit this line does not name, so its "t." has to come
  // from the sample lines.
  EXPECT_EQ(scaled_ingredient("1 T. Butter", Amount(1, 2), Count::any, spellings),
            "1 1/2 t. Butter");
  EXPECT_EQ(scaled_ingredient("1 1/2 t. Salt", Amount(3), Count::any, spellings), "1 1/2 T. Salt");
  // The line's own "cup" wins over the recipe's "Cup", because the unit is kept.
  EXPECT_EQ(scaled_ingredient("1/3 cup Oil", Amount(3, 2), Count::any, spellings), "1/2 cup Oil");
  EXPECT_EQ(scaled_ingredient("1 Cup Sugar", Amount(1, 6), Count::any, spellings),
            "2 T. + 2 t. Sugar");
  const std::string_view spelled_out[] = {"2 tablespoons butter", "1 cup sugar"};
  // 24 teaspoons by 1/3 are 8, or 2 tablespoons and 2 teaspoons. The sample lines hold no
  // teaspoon, so its spelled-out form has to follow from "tablespoons".
  EXPECT_EQ(scaled_ingredient("1/2 cup sugar", Amount(1, 3), Count::any, spellings_of(spelled_out)),
            "2 tablespoons + 2 teaspoons sugar");
  const std::string_view abbreviated[] = {"1/2 cup (100 g) sugar, plus 1 tsp."};
  // The one spoon in the sample stands after "plus", so that part must be read for spellings too,
  // and "tbsp." has to follow from "tsp.". 16 teaspoons halved are 8, hence 2 and 2.
  EXPECT_EQ(scaled_ingredient("1/3 cup oil", Amount(1, 2), Count::any, spellings_of(abbreviated)),
            "2 tbsp. + 2 tsp. oil");
  // 48 oz make 3 pounds, so the unit changes though the line names ounces.
  EXPECT_EQ(scaled_ingredient("24 oz chocolate", Amount(2), Count::any), "3 lbs chocolate");
}

TEST(Scaling, FactorsAreNumbersFromAnEighthToTwelve) {
  // std::nullopt marks a text that must be refused. Both limits are allowed, 1/8 (also as 0.125)
  // and 12, while 1/9, 0.12 and 12.5 fall just outside. The others are malformed: a zero
  // denominator, a leading blank, a sign, an exponent, or something left over after the number.
  const std::pair<std::string_view, std::optional<Amount>> cases[] = {
      {"2", Amount(2)},       {"3", Amount(3)},           {"1/2", Amount(1, 2)},
      {"1.5", Amount(3, 2)},  {"3/4", Amount(3, 4)},      {"1 1/2", Amount(3, 2)},
      {"0.75", Amount(3, 4)}, {".5", Amount(1, 2)},       {"12", Amount(12)},
      {"12.0", Amount(12)},   {"12.5", std::nullopt},     {"13", std::nullopt},
      {"0", std::nullopt},    {"0.0", std::nullopt},      {"-2", std::nullopt},
      {"1/0", std::nullopt},  {"", std::nullopt},         {".", std::nullopt},
      {"2x", std::nullopt},   {"two", std::nullopt},      {"1e3", std::nullopt},
      {" 2", std::nullopt},   {"2/3/4", std::nullopt},    {"1.2.3", std::nullopt},
      {"1/8", Amount(1, 8)},  {"0.125", Amount(1, 8)},    {"1/9", std::nullopt},
      {"0.12", std::nullopt}, {"1/999983", std::nullopt},
  };
  // The quotes make an empty text or a leading blank visible in the failure message.
  for (const auto& [text, factor] : cases)
    EXPECT_EQ(read_factor(text), factor) << "'" << text << "'";
}

TEST(Scaling, TheCountsOfEggsAreKnown) {
  // The noun may be singular or plural, in capitals or not, with words before or after it.
  for (std::string_view egg : {"3 Eggs", "1 Egg,beaten", "1 beaten Egg", "2 Egg Yolks",
                               "1 egg white", "2 Egg Whites from pasteurized eggs"}) {
    EXPECT_TRUE(counts_eggs(egg)) << egg;
  }
  // Each fails for its own reason: a measured amount is no count, even of Egg Whites; "Eggs" gives
  // no amount; Apples are counted but are not eggs.
  for (std::string_view other : {"2 cups pasteurized Eggnog", "1/2 cup Egg Whites", "Eggs",
                                 "3 tart Apples", "1 cup White Sugar"}) {
    EXPECT_FALSE(counts_eggs(other)) << other;
  }
}

}  // namespace
}  // namespace shelf
