// Scaling an ingredient as the book writes it: its amount (or both ends of a
// range, "7-8", "4 to 4 1/2") multiplied and written as the book writes
// amounts, its unit and its counted word in the singular or the plural as the
// new amount asks ("1 1/2 cups", "2/3 cup", "1 Egg White"), and the rest, a
// package's size in brackets too, as it is. A count that must stay whole (an
// egg) is rounded to a whole one, with the exact amount beside its word:
// "2 Eggs (1 1/2)". An ingredient without an amount ("Dash of Salt") stays
// as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shelf/kitchen/amount.h"

namespace shelf {

// The factor as the user types it ("2", "1/2", "1 1/2", "1.5", "0.75"):
// a number from 1/8 to 12; nothing for anything else.
std::optional<Amount> read_factor(std::string_view text);

inline constexpr int kLargestFactor = 12;
inline constexpr int kSmallestFactorParts = 8;  // the smallest factor is 1/8

enum class Count { any, whole };

std::string scaled_ingredient(std::string_view ingredient, Amount factor, Count count);

// The word a count counts: the last of the first words in capitals ("Egg
// Whites" counts "Whites"), or the first word when none is; its index in
// `rest` (the text after the amount) and its length.
struct CountedWord {
  std::size_t at = 0;
  std::size_t length = 0;
};
std::optional<CountedWord> counted_word(std::string_view rest);

// Whether the ingredient counts eggs, yolks or whites ("3 Eggs", "1 Egg
// Yolk", "2 egg whites"): the counts the recipe files mark to stay whole.
bool counts_eggs(std::string_view ingredient);

// The word in the singular or the plural.
std::string in_number(std::string_view word, bool plural);

}  // namespace shelf
