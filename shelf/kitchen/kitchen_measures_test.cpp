// Amounts as a kitchen measures them: teaspoons in the spoons of a set,
// tablespoons whole or half, cups in quarters and thirds or with spoons
// beside them; and of every measured ingredient of the book scaled by the
// factors bakers use, the written amount within 5% of the exact one (or
// within 1/8 teaspoon where it is that small).
#include "shelf/kitchen/kitchen_measures.h"

#include <gtest/gtest.h>

#include "catalogue/ingredients.h"
#include "shelf/library/library.h"
#include "shelf/library/names.h"

namespace shelf {
namespace {

// The expected texts hold the 2% tolerance from both sides. 48 1/2 teaspoons is written as the 48
// of "1 cup", off by 1/2 in 48 1/2 or about 1.03%. 49 would be off by 1 in 49, about 2.04%, so its
// spare teaspoon is written out.
TEST(KitchenMeasures, AVolumeInTheSpoonsAndCupsOfAKitchen) {
  // Left is the exact amount in teaspoons, 3 to a tablespoon and 48 to a cup. 76 is therefore 1
  // 1/2 cups (72) and a tablespoon (3), 75 in all and about 1.3% short.
  const std::pair<Amount, std::string_view> cases[] = {
      {Amount(1, 2), "1/2 tesp."},
      {Amount(1, 3), "1/4 tesp."},
      {Amount(2, 3), "3/4 tesp."},
      {Amount(1, 16), "1/8 tesp."},
      {Amount(1, 100), "1 pinch"},
      {Amount(5, 2), "2 1/2 tesp."},
      {Amount(3), "1 tblsp."},
      {Amount(4), "1 tblsp. + 1 tesp."},
      {Amount(9, 2), "1 1/2 tblsp."},
      {Amount(5), "1 tblsp. + 2 tesp."},
      {Amount(8), "2 tblsp. + 2 tesp."},
      {Amount(9), "3 tblsp."},
      {Amount(32, 3), "3 1/2 tblsp."},
      {Amount(12), "1/4 cup"},
      {Amount(15), "1/4 cup + 1 tblsp."},
      {Amount(16), "1/3 cup"},
      {Amount(18), "1/4 cup + 2 tblsp."},
      {Amount(20), "1/3 cup + 1 tblsp. + 1 tesp."},
      {Amount(19), "1/3 cup + 1 tblsp."},
      {Amount(48), "1 cup"},
      {Amount(49), "1 cup + 1 tesp."},
      {Amount(97, 2), "1 cup"},
      {Amount(54), "1 cup + 2 tblsp."},
      {Amount(76), "1 1/2 cups + 1 tblsp."},
      {Amount(168), "3 1/2 cups"},
      {Amount(1296), "27 cups"},
  };
  for (const auto& [teaspoons, written] : cases) {
    EXPECT_EQ(kitchen_volume(teaspoons, Spellings{}), written)
        << teaspoons.numerator() << "/" << teaspoons.denominator();
  }
}

TEST(KitchenMeasures, WeightsAndMetricAmounts) {
  // An empty spelling has a null unit, and the expected texts then use "oz." and "lb.". It also
  // matters to the form: 8 ounces stay ounces without a pound spelling and become "1/2 lb." with
  // one, while 24 ounces turn into pounds either way.
  EXPECT_EQ(kitchen_weight(Amount(8), {}, {}), "8 oz.");
  EXPECT_EQ(kitchen_weight(Amount(24), {}, {}), "1 1/2 lbs.");
  EXPECT_EQ(kitchen_weight(Amount(17), {}, {}), "1 lb. + 1 oz.");
  EXPECT_EQ(kitchen_weight(Amount(8), {}, spelling_of("lb.")), "1/2 lb.");
  EXPECT_EQ(kitchen_weight(Amount(16, 3), {}, spelling_of("lb.")), "1/3 lb.");
  EXPECT_EQ(kitchen_weight(Amount(6), spelling_of("ounces"), {}), "6 ounces");
  const Spelling grams = spelling_of("g"), kilograms = spelling_of("kg");
  const Spelling millilitres = spelling_of("ml"), litres = spelling_of("l");
  // The step depends on the size and the dimension. 3 1/2 g goes up to a whole 4, while 333 1/3 is
  // 335 in grams (by 5) and 330 in millilitres (by 10).
  EXPECT_EQ(metric_amount(Amount(7, 2), Dimension::metric_mass, grams), "4 g");
  EXPECT_EQ(metric_amount(Amount(1000, 3), Dimension::metric_mass, grams), "335 g");
  EXPECT_EQ(metric_amount(Amount(1250), Dimension::metric_mass, kilograms), "1.25 kg");
  // The unit asked for gives way below one of it: half a kilogram is written in grams.
  EXPECT_EQ(metric_amount(Amount(500), Dimension::metric_mass, kilograms), "500 g");
  EXPECT_EQ(metric_amount(Amount(37), Dimension::metric_volume, millilitres), "35 ml");
  EXPECT_EQ(metric_amount(Amount(1000, 3), Dimension::metric_volume, millilitres), "330 ml");
  EXPECT_EQ(metric_amount(Amount(1500), Dimension::metric_volume, litres), "1.5 l");
  // Rounding 2/5 ml to the nearest 5 would give nothing, so the smallest amounts must still come
  // out as 1 ml.
  EXPECT_EQ(metric_amount(Amount(2, 5), Dimension::metric_volume, millilitres), "1 ml");
}

// The written parts added up again, in the base of their dimension; a pinch
// is 1/16 teaspoon.
Amount read_back(const std::string& written) {
  Amount sum(0);
  for (std::size_t at = 0; at < written.size();) {
    // After the last " + " find gives npos, which min brings back to the end of the text.
    const std::size_t end = std::min(written.find(" + ", at), written.size());
    const std::string part = written.substr(at, end - at);
    const IngredientLine line = read_ingredient_line(part + " Flour");
    EXPECT_TRUE(line.main.quantity && line.main.unit) << written;
    // EXPECT_TRUE records a failure but goes on, so this return is what keeps the lines below from
    // reading an empty quantity or a null unit.
    if (!line.main.quantity || !line.main.unit) return Amount(0);
    const bool pinch = line.main.unit->dimension == Dimension::pinch;
    // Each part is brought to the base unit before it is added: "1/3 cup + 1 tblsp." gives 16 + 3
    // = 19 teaspoons.
    sum = sum + line.main.quantity->high * (pinch ? Amount(1, 16) : line.main.unit->per_unit);
    at = end + 3;
  }
  return sum;
}

TEST(KitchenMeasures, EveryMeasuredIngredientOfTheBookScaledStaysNearTheExactAmount) {
  int checked = 0;
  for (const RecipeRef& ref : the_book().all_recipes()) {
    for (std::string_view ingredient : catalogue::paper_ingredients(*ref.recipe)) {
      const IngredientLine line = read_ingredient_line(ingredient);
      // A range has two ends and goes through another function, so only single amounts with a unit
      // are tried.
      if (!line.main.quantity || line.main.quantity->range() || line.main.unit == nullptr) continue;
      const Dimension dimension = line.main.unit->dimension;
      if (dimension != Dimension::us_volume && dimension != Dimension::us_weight) continue;
      for (const Amount factor : {Amount(1, 3), Amount(1, 2), Amount(2), Amount(3)}) {
        const Amount exact = line.main.quantity->high * factor * line.main.unit->per_unit;
        const std::string written = dimension == Dimension::us_volume
                                        ? kitchen_volume(exact, Spellings{})
                                        : kitchen_weight(exact, {}, {});
        const Amount back = read_back(written);
        const Amount off = back < exact ? exact - back : back - exact;
        // Either bound is enough. Weights are compared in ounces, so for them the 1/8 is an eighth
        // of an ounce.
        EXPECT_TRUE(off < exact / Amount(20) || off <= Amount(1, 8))
            << ref.name() << ": " << ingredient << " by " << factor.numerator() << "/"
            << factor.denominator() << " is " << written;
        ++checked;
      }
    }
  }
  // The filters above could pass over everything and leave the test green. Each ingredient kept
  // counts four times, once a factor, so this asks for at least 501 of them.
  EXPECT_GT(checked, 2000);
}

}  // namespace
}  // namespace shelf
