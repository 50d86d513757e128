// The one reader of an ingredient line, for the book's recipes and for
// imported ones (in printable ASCII, as the import folds them): its quantity
// (a whole number, a fraction, a mixed number, a decimal, or a range of two:
// "4 to 4 1/2", "1-2"; a fraction may be the one character pages write, "1 ½"
// or "¾", in UTF-8), its unit (US and metric, abbreviated or spelled out,
// in the singular or the plural: "tesp.", "teaspoons", "T.", "fl. oz.", "g"),
// a package's size ("2 (15 ounce) cans", "1 pkg. (12 oz.)"), a second amount
// of the same thing in brackets ("(100 g)", "(1 lb.)") or after "plus", the
// size and state words before the name ("large", "soft", "chopped"), the
// name, and a note after a comma or in brackets. Each part is found where it
// stands in the line, so that scaling rewrites only its numbers and units. A
// group heading ("For the layers:") is read as a heading, not an item.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "shelf/kitchen/amount.h"

namespace shelf {

// What a unit measures; a shopping list adds amounts of one dimension only.
enum class Dimension {
  us_volume,      // counted in teaspoons
  us_weight,      // in ounces
  metric_mass,    // in grams
  metric_volume,  // in millilitres
  package,        // a can, a package, a jar: counted whole
  pinch,          // a pinch or a dash: counted, never added to a measure
  piece,          // a stick, a slice, a clove: counted
};

// A way of writing a unit, one row for each spelling ("tesp.", "tsp",
// "teaspoon"): its singular and plural, what it measures, how much of the
// dimension's base (teaspoons, ounces, grams, millilitres; 1 for the others)
// one of it is, and the unit's name.
struct Unit {
  std::string_view one, more;
  Dimension dimension;
  Amount per_unit;
  std::string_view id;  // the same for each spelling: "teaspoon", "fluid ounce"
};

// The spelling of a teaspoon, a tablespoon and a cup as the book writes them.
const Unit& book_teaspoon();
const Unit& book_tablespoon();
const Unit& book_cup();

// A part of the line: `length` characters from index `at`.
struct Span {
  std::size_t at = 0;
  std::size_t length = 0;
  bool empty() const { return length == 0; }
  std::size_t end() const { return at + length; }
  std::string_view of(std::string_view line) const { return line.substr(at, length); }
};

struct Quantity {
  Amount low, high;  // the same unless the quantity is a range
  Span span;
  std::string_view joint;  // "-", " to ": what joins a range; empty for one amount
  bool range() const { return !joint.empty(); }
};

// An amount with its unit; `unit` is null for a count ("3 Eggs").
struct Measured {
  std::optional<Quantity> quantity;
  const Unit* unit = nullptr;
  Span unit_span;
  // The whole of it, from the quantity (or the unit) to the end of the unit.
  Span span() const;
};

struct IngredientLine {
  bool heading = false;
  Measured main;                   // "2 cups", "3", "Dash"; empty without a quantity
  std::optional<Measured> size;    // a package's size: "(15 ounce)", "(12 oz.)"
  Span size_text;                  // its words: "12 oz.", "4 serving size", "15 oz"
  std::optional<Measured> second;  // the same amount another way: "(100 g)", "(1 lb.)"
  std::optional<Measured> plus;    // more of the same: "plus 2 tablespoons"
  std::vector<Span> describing;    // the size and state words before the name: "large"
  Span name;                       // "Flour", "Chocolate Chips", "Eggs"
  Span note;                       // "melted", "for rolling": after a comma or in brackets
};

IngredientLine read_ingredient_line(std::string_view line);

// The unit a word (with its full stop, if any) names; null for none.
const Unit* unit_named(std::string_view word);

// The quantity at the start of the text: "2", "1 1/2", "1.5", "1-1/2" (a
// mixed number as some sites write it), "4 to 4 1/2", "1-2".
std::optional<Quantity> quantity_at(std::string_view text);

// The counted things whose word changes with the number ("Egg", "Eggs";
// "Cherry", "Cherries"), and which of them come whole.
struct CountedThing {
  std::string_view one, more;
  bool whole;
  Amount beaten_teaspoons;  // how much of it a beaten one gives; 0 when it is no egg
};
const CountedThing* counted_thing(std::string_view word);

// Whether the word is a size or state word that a shopping list leaves out.
bool describing_word(std::string_view word);

}  // namespace shelf
