// An ingredient as the recipe files list it ("2 1/4 Cups Flour", "1/2 cup
// Butter,soft", "1 pkg. (12 oz.) Chocolate Chips") cut into its amount, its
// unit, its name and a note, for the exports and for anything that counts or
// lists ingredients; and the usual spelling of the units the book writes its
// own way ("tesp.", "tblsp."). The book's text itself is never changed here.
#pragma once

#include <string>
#include <string_view>

namespace catalogue {

struct IngredientParts {
  std::string amount;  // "2 1/4", "7-8", "4 to 4 1/2"; empty when none is given
  std::string unit;    // as the book writes it: "Cups", "tesp.", "pkg."; empty for a count
  std::string name;    // "Flour", "Chocolate Chips", "Eggs"
  std::string note;    // "soft", "12 oz.": what the brackets and a closing remark hold
  bool operator==(const IngredientParts&) const = default;
};

// The parts of one ingredient. The amount is the number at the start (whole,
// fraction, mixed, or a range with "-" or " to "); the unit the word after it
// when it is a measure or a package; the note what stands in brackets and
// what follows the name's first comma when that holds no capital letter
// ("Butter,soft", but "Peeled,chopped Apples" is one name). Without an amount
// the whole text, less its notes, is the name.
IngredientParts split_ingredient(std::string_view ingredient);

// The usual spelling of a unit the book abbreviates its own way ("tesp." is
// "tsp.", "tblsp." is "tbsp."); any other unit as it is.
std::string_view usual_unit(std::string_view unit);

// The text with each of the book's own unit words in its usual spelling.
std::string with_usual_units(std::string_view text);

}  // namespace catalogue
