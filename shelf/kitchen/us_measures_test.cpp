// The US measures a shopping list adds up, and totals in the handiest unit.
#include "shelf/kitchen/us_measures.h"

#include <gtest/gtest.h>

namespace shelf {
namespace {

TEST(UsMeasures, UnitsOfVolumeAndWeight) {
  // Each word is paired with the teaspoons in one of it, or nullopt where no measure may be found.
  // "Cups" needs two steps: lowered to "cups", then respelled "cup".
  const std::pair<std::string_view, std::optional<Amount>> volumes[] = {
      {"cup", Amount(48)},   {"Cups", Amount(48)}, {"tblsp.", Amount(3)},  {"tbsp.", Amount(3)},
      {"tesp.", Amount(1)},  {"tsp.", Amount(1)},  {"pkg.", std::nullopt}, {"qt.", std::nullopt},
      {"can", std::nullopt}, {"", std::nullopt}};
  for (const auto& [unit, per_unit] : volumes) {
    const auto measure = us_measure(unit);
    // This must be an ASSERT: were only one of the two set, going on could read an empty optional
    // below.
    ASSERT_EQ(measure.has_value(), per_unit.has_value()) << unit;
    if (!measure) continue;
    EXPECT_EQ(measure->per_unit, *per_unit) << unit;
    EXPECT_EQ(measure->measure, Measure::volume) << unit;
  }
  // Weights count in ounces, so "oz." is 1 and "lb." 16.
  EXPECT_EQ(us_measure("lb.")->per_unit, Amount(16));
  EXPECT_EQ(us_measure("lbs.")->measure, Measure::weight);
  EXPECT_EQ(us_measure("oz.")->per_unit, Amount(1));
}

TEST(UsMeasures, ATotalInTheHandiestUnit) {
  struct Case {
    Measure measure;
    Amount amount;  // teaspoons or ounces
    std::string_view written;
  };
  // Amounts sit at the edges where the unit changes: 12 teaspoons are the first to reach 1/4 cup.
  // 40 are 5/6 cup, which is not written exactly, so the larger of 3/4 and 2/3 is taken, and the 4
  // left make 1 1/3 tblsp. At 49 the 1 left is under a tablespoon, so that unit is skipped. 18 oz.
  // are written as 1 1/8 lbs., but 17 would need sixteenths and split.
  const Case cases[] = {
      {Measure::volume, Amount(1, 2), "1/2 tesp."},
      {Measure::volume, Amount(2), "2 tesp."},
      {Measure::volume, Amount(3), "1 tblsp."},
      {Measure::volume, Amount(4), "1 1/3 tblsp."},
      {Measure::volume, Amount(9, 2), "1 1/2 tblsp."},
      {Measure::volume, Amount(7), "2 1/3 tblsp."},
      {Measure::volume, Amount(12), "1/4 cup"},
      {Measure::volume, Amount(16), "1/3 cup"},
      {Measure::volume, Amount(48), "1 cup"},
      {Measure::volume, Amount(49), "1 cup + 1 tesp."},
      {Measure::volume, Amount(17, 4), "1 tblsp. + 1 1/4 tesp."},
      {Measure::volume, Amount(11, 2), "1 tblsp. + 2 1/2 tesp."},
      {Measure::volume, Amount(101), "2 cups + 1 2/3 tblsp."},
      {Measure::volume, Amount(40), "3/4 cup + 1 1/3 tblsp."},
      {Measure::volume, Amount(168), "3 1/2 cups"},
      {Measure::weight, Amount(8), "8 oz."},
      {Measure::weight, Amount(16), "1 lb."},
      {Measure::weight, Amount(24), "1 1/2 lbs."},
      {Measure::weight, Amount(18), "1 1/8 lbs."},
      {Measure::weight, Amount(17), "1 lb. + 1 oz."},
  };
  for (const Case& c : cases) {
    // EXPECT lets the remaining cases run after a failure, and the fraction tells which amount
    // failed.
    EXPECT_EQ(handiest(c.measure, c.amount), c.written)
        << c.amount.numerator() << "/" << c.amount.denominator();
  }
}

}  // namespace
}  // namespace shelf
