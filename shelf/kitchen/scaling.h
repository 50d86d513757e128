// Scaling an ingredient, read by the one reader of ingredient lines
// (shelf/kitchen/ingredient_line.h): its amount (or both ends of a range)
// multiplied and written as a kitchen measures it (shelf/kitchen/
// kitchen_measures.h), a unit written anew spelled as the recipe spells its
// units; a second amount in brackets or after "plus" scaled too, a package's
// size kept and its count scaled. Of the line's own words only the numbers
// change, and where the number crosses one the unit's singular or plural,
// and the noun's for the counted things of a fixed table ("1 Egg", "2
// Eggs"). A count of things that come whole (eggs, cherries, cans) stays
// whole, with the exact amount beside an egg and how to measure its part:
// "1 Egg (1/3: beat it and use 1 tblsp.)"; a package used in part says so:
// "1 can (21 oz.) Pie Filling (use 1/2)". An ingredient without an amount
// ("Dash of Salt") and a heading stay as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shelf/kitchen/amount.h"
#include "shelf/kitchen/kitchen_measures.h"

namespace shelf {

// The factor as the user types it ("2", "1/2", "1 1/2", "1.5", "0.75"):
// a number from 1/8 to 12; nothing for anything else.
std::optional<Amount> read_factor(std::string_view text);

inline constexpr int kLargestFactor = 12;
inline constexpr int kSmallestFactorParts = 8;  // the smallest factor is 1/8

enum class Count { any, whole };

std::string scaled_ingredient(std::string_view ingredient, Amount factor, Count count,
                              const Spellings& spellings = {});

// The word a count counts: the last of the first words in capitals ("Egg
// Whites" counts "Whites"), or the last word when none is; its index in
// `name` and its length.
struct CountedWord {
  std::size_t at = 0;
  std::size_t length = 0;
};
std::optional<CountedWord> counted_word(std::string_view name);

// Whether the ingredient counts eggs, yolks or whites ("3 Eggs", "1 Egg
// Yolk", "2 egg whites"): the counts the recipe files mark to stay whole.
bool counts_eggs(std::string_view ingredient);

// The whole count of things that come whole: eggs and packages are counted
// up (a part of one is bought whole), the others to the nearest, at least 1.
std::int64_t whole_things(Amount amount, bool up);

}  // namespace shelf
