// The handiest unit is the largest one the amount comes to, written exactly
// where it can be, else its whole ones (or quarters and thirds of a cup) with
// what is left in the next smaller units.
#include "shelf/kitchen/us_measures.h"

#include <array>
#include <cctype>

namespace shelf {

namespace {

struct Unit {
  std::string_view one, more;  // "cup", "cups"
  Measure measure;
  Amount per_unit;
};

// Largest first within each measure.
const std::array<Unit, 5> kUnits = {{
    {"cup", "cups", Measure::volume, Amount(48)},
    {"tblsp.", "tblsp.", Measure::volume, Amount(3)},
    {"tesp.", "tesp.", Measure::volume, Amount(1)},
    {"lb.", "lbs.", Measure::weight, Amount(16)},
    {"oz.", "oz.", Measure::weight, Amount(1)},
}};

// Other spellings of the same units.
const std::array<std::pair<std::string_view, std::string_view>, 4> kSpellings = {{
    {"tsp.", "tesp."},
    {"tbsp.", "tblsp."},
    {"lbs.", "lb."},
    {"cups", "cup"},
}};

std::string lower(std::string_view text) {
  std::string out;
  for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string written(const Unit& unit, Amount amount) {
  return book_amount(amount) + " " +
         std::string(book_rounded(amount) > Amount(1) ? unit.more : unit.one);
}

// The part of an amount no one unit writes exactly that the larger unit
// takes: its whole ones, or under one, the largest quarter or third below it.
Amount larger_part(Amount amount) {
  if (amount >= Amount(1)) return Amount(amount.numerator() / amount.denominator());
  Amount best(0);
  for (std::int64_t parts : {4, 3}) {
    const Amount below =
        Amount::of(Amount::Wide{amount.numerator()} * parts / amount.denominator(), parts);
    if (below > best) best = below;
  }
  return best;
}

}  // namespace

std::optional<InMeasure> us_measure(std::string_view unit) {
  std::string word = lower(unit);
  for (const auto& [other, own] : kSpellings) {
    if (word == other) word = own;
  }
  for (const Unit& u : kUnits) {
    if (word == u.one) return InMeasure{u.measure, u.per_unit};
  }
  return std::nullopt;
}

std::string handiest(Measure measure, Amount amount) {
  std::string text;
  for (const Unit& unit : kUnits) {
    if (unit.measure != measure) continue;
    const Amount in_unit = amount / unit.per_unit;
    const bool smallest = unit.per_unit == Amount(1);
    // A unit is handy from a quarter of it (a quarter cup) up, or from one tablespoon.
    const Amount least = unit.per_unit == Amount(48) ? Amount(1, 4) : Amount(1);
    if (!smallest && in_unit < least) continue;
    if (smallest || written_exactly(in_unit)) {
      return text + (text.empty() ? "" : " + ") + written(unit, in_unit);
    }
    const Amount part = larger_part(in_unit);
    text += (text.empty() ? "" : " + ") + written(unit, part);
    amount = amount - part * unit.per_unit;
  }
  return text;
}

}  // namespace shelf
