// Amounts written as a baker measures them. A US volume is written in
// teaspoons with 1/8, 1/4, 1/2 or 3/4 below 3 teaspoons, in whole or half
// tablespoons (and teaspoons) below 1/4 cup, and from there in quarters or
// thirds of a cup, or the nearest of cups, tablespoons and teaspoons together
// ("1/3 cup + 1 tblsp."): within 2% where a simpler form reaches it, and never
// more than 1/8 teaspoon off. A US weight is written in ounces, or in pounds
// where the amount is a quarter or third of a pound. A metric amount stays
// metric, as a scale or a jug shows it: grams by 1 under 10 g and by 5 above,
// millilitres by 5 under 100 ml and by 10 above.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shelf/kitchen/amount.h"
#include "shelf/kitchen/ingredient_line.h"

namespace shelf {

// How a unit is spelled: which row of the units and whether in a capital.
struct Spelling {
  const Unit* unit = nullptr;
  bool capital = false;
};

// The spellings a recipe gives its teaspoons, tablespoons and cups; the
// book's ("tesp.", "tblsp.", "cup") where the recipe writes none.
struct Spellings {
  Spelling teaspoon{&book_teaspoon()};
  Spelling tablespoon{&book_tablespoon()};
  Spelling cup{&book_cup()};
};

// The spellings the ingredients use, the first of each kind.
Spellings spellings_of(std::span<const std::string_view> ingredients);

// The spelling of the unit word as it stands ("Cups" is cup, in a capital).
Spelling spelling_of(std::string_view word);

// The unit in the number the amount asks, spelled as given.
std::string unit_word(Spelling spelling, Amount amount);

// A US volume of `teaspoons` as a kitchen measures it: "1/3 cup + 1 tblsp.".
std::string kitchen_volume(Amount teaspoons, const Spellings& spellings);

// A range of US volumes, each end as a kitchen measures it: in one unit
// where both ends are ("3-6 tblsp."), else "3/4 cup + 2 tblsp. to 1 cup".
std::string kitchen_volume_range(Amount low, Amount high, std::string_view joint,
                                 const Spellings& spellings);

// A US weight of `ounces`, in pounds where `pounds` spells them and they fit.
std::string kitchen_weight(Amount ounces, Spelling ounce, Spelling pound);

// A metric mass or volume in its base unit (grams, millilitres), rounded as a
// scale or jug shows it, in `unit` (kg or l from one of them up, else g or ml).
std::string metric_amount(Amount base, Dimension dimension, Spelling unit);

// How far a written amount may stray from the exact one before a finer form
// is written: 2%.
inline constexpr int kToleranceParts = 50;

}  // namespace shelf
