// Each form is tried from the simplest (one unit) to the finest (cups,
// tablespoons and teaspoons together); the first within the tolerance is
// written, else the finest.
#include "shelf/kitchen/kitchen_measures.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

namespace shelf {

namespace {

enum class Spoon { teaspoon, tablespoon, cup };

struct Part {
  Amount amount;
  Spoon spoon;
};

constexpr std::int64_t kTablespoon = 3, kCup = 48;

// The teaspoon and tablespoon as one recipe spells both, and the ounce and pound.
constexpr std::pair<std::string_view, std::string_view> kSpoonFamilies[] = {
    {"tesp.", "tblsp."},        {"tsp.", "tbsp."}, {"tsp", "tbsp"},
    {"teaspoon", "tablespoon"}, {"t.", "T."},      {"t", "T"}};
constexpr std::pair<std::string_view, std::string_view> kWeightFamilies[] = {
    {"oz.", "lb."}, {"oz", "lb"}, {"ounce", "pound"}};

// The pound spelled as the ounce is, or the ounce as the pound is; the book's where none is.
Spelling weight_kin(Spelling given, bool pound) {
  for (const auto& [ounce, pounds] : kWeightFamilies) {
    if (given.unit == unit_named(pound ? ounce : pounds)) {
      return {unit_named(pound ? pounds : ounce), given.capital};
    }
  }
  return spelling_of(pound ? "lb." : "oz.");
}

Amount distance(Amount a, Amount b) {
  return a < b ? b - a : a - b;
}

Amount floor_of(Amount amount) {
  return Amount(amount.numerator() / amount.denominator());
}

// A number of teaspoons as a measuring spoon set holds it: whole ones and
// 1/8, 1/4, 1/2 or 3/4, at least 1/8.
Amount teaspoons_measured(Amount teaspoons) {
  const Amount whole = floor_of(teaspoons);
  Amount best = whole;
  for (const Amount spoon : {Amount(1, 8), Amount(1, 4), Amount(1, 2), Amount(3, 4), Amount(1)}) {
    if (distance(whole + spoon, teaspoons) < distance(best, teaspoons)) best = whole + spoon;
  }
  return best < Amount(1, 8) ? Amount(1, 8) : best;
}

// The nearest of the amount in 1/parts, and whether it is within `tolerance`.
Amount nearest_in(Amount amount, std::int64_t parts) {
  return Amount(nearest_parts(amount, parts), parts);
}

// The nearest quarter or third (of a cup, of a pound).
Amount nearest_quarter_or_third(Amount amount) {
  const Amount quarter = nearest_in(amount, 4), third = nearest_in(amount, 3);
  return distance(third, amount) < distance(quarter, amount) ? third : quarter;
}

// The largest quarter and the largest third not above the amount (at least 1/4).
std::array<Amount, 2> quarters_and_thirds_below(Amount amount) {
  const Amount quarter(nearest_parts(amount - Amount(1, 8), 4), 4);
  const Amount third(nearest_parts(amount - Amount(1, 6), 3), 3);
  return {quarter, third < Amount(1, 4) ? quarter : third};
}

Amount sum_of(const std::vector<Part>& parts) {
  Amount sum(0);
  for (const Part& part : parts) {
    const std::int64_t per_unit = part.spoon == Spoon::cup          ? kCup
                                  : part.spoon == Spoon::tablespoon ? kTablespoon
                                                                    : 1;
    sum = sum + part.amount * Amount(per_unit);
  }
  return sum;
}

// How many times the spoons and cups are filled: 1/4 cup + 2 tblsp. is 3.
std::int64_t fills(const std::vector<Part>& parts) {
  std::int64_t count = 0;
  for (const Part& part : parts) {
    count += (part.amount.numerator() + part.amount.denominator() - 1) / part.amount.denominator();
  }
  return count;
}

// Whether `other` is the better form: nearer where one is off by more than
// the tolerance, else of fewer parts, else of fewer fills, else with its last part in the larger
// spoon (1/4 cup + 2 tblsp. before 1/3 cup + 2 tesp.), else nearer.
bool finer(const std::vector<Part>& best, const std::vector<Part>& other, Amount teaspoons,
           Amount tolerance) {
  const Amount best_off = distance(sum_of(best), teaspoons);
  const Amount other_off = distance(sum_of(other), teaspoons);
  const auto beyond = [&](Amount off) { return off > tolerance ? off : Amount(0); };
  if (beyond(other_off) != beyond(best_off)) return beyond(other_off) < beyond(best_off);
  if (other.size() != best.size()) return other.size() < best.size();
  if (fills(other) != fills(best)) return fills(other) < fills(best);
  if (other.back().spoon != best.back().spoon) return other.back().spoon > best.back().spoon;
  return other_off < best_off;
}

// Below 1/4 cup: tablespoons alone (whole, then half) where they come within
// `tolerance` teaspoons, else whole tablespoons and teaspoons.
std::vector<Part> spoons(Amount teaspoons, Amount tolerance) {
  if (teaspoons < Amount(kTablespoon)) {
    const Amount measured = teaspoons_measured(teaspoons);
    if (measured < Amount(kTablespoon)) return {{measured, Spoon::teaspoon}};
    return {{Amount(1), Spoon::tablespoon}};
  }
  const Amount in_tablespoons = teaspoons / Amount(kTablespoon);
  for (const std::int64_t parts : {1, 2}) {
    const Amount near = nearest_in(in_tablespoons, parts);
    if (distance(near * Amount(kTablespoon), teaspoons) <= tolerance) {
      return {{near, Spoon::tablespoon}};
    }
  }
  const Amount whole = floor_of(in_tablespoons);
  const Amount rest = teaspoons - whole * Amount(kTablespoon);
  std::vector<Part> parts = {{whole, Spoon::tablespoon}};
  if (rest > tolerance) {
    const Amount measured = teaspoons_measured(rest);
    if (measured >= Amount(kTablespoon)) return {{whole + Amount(1), Spoon::tablespoon}};
    parts.push_back({measured, Spoon::teaspoon});
  }
  return parts;
}

std::vector<Part> volume_parts(Amount teaspoons) {
  const Amount tolerance = teaspoons / Amount(kToleranceParts);
  if (teaspoons < Amount(kCup, 4)) return spoons(teaspoons, tolerance);
  const Amount in_cups = teaspoons / Amount(kCup);
  const Amount near = nearest_quarter_or_third(in_cups);
  if (distance(near * Amount(kCup), teaspoons) <= tolerance) return {{near, Spoon::cup}};
  std::optional<std::vector<Part>> best;
  for (const Amount cups : quarters_and_thirds_below(in_cups)) {
    const Amount rest = teaspoons - cups * Amount(kCup);
    if (rest >= Amount(kCup, 4)) continue;  // a larger quarter or third fits
    std::vector<Part> parts = {{cups, Spoon::cup}};
    if (rest > tolerance) {
      for (const Part& part : spoons(rest, tolerance)) parts.push_back(part);
    }
    if (!best || finer(*best, parts, teaspoons, tolerance)) best = parts;
  }
  return *best;
}

std::string written(Amount amount, Spelling spelling) {
  return book_amount(amount) + " " + unit_word(spelling, book_rounded(amount));
}

// A decimal with at most two places: "1.5", "0.25", "2".
std::string decimal(Amount amount) {
  const std::int64_t hundredths = nearest_parts(amount, 100);
  std::string text = std::to_string(hundredths / 100);
  const std::int64_t part = hundredths % 100;
  if (part != 0) {
    text += "." + std::string(part < 10 ? "0" : "") + std::to_string(part);
    while (text.back() == '0') text.pop_back();
  }
  return text;
}

}  // namespace

Spelling spelling_of(std::string_view word) {
  return {unit_named(word), !word.empty() && std::isupper(static_cast<unsigned char>(word[0])) &&
                                !(word.size() <= 2 && (word == "T" || word == "T."))};
}

Spellings spellings_of(std::span<const std::string_view> ingredients) {
  std::optional<Spelling> teaspoon, tablespoon, cup;
  for (std::string_view ingredient : ingredients) {
    const IngredientLine line = read_ingredient_line(ingredient);
    for (const std::optional<Measured>& measured :
         {std::optional(line.main), line.second, line.plus}) {
      if (!measured || measured->unit == nullptr) continue;
      if (measured->unit->dimension != Dimension::us_volume) continue;
      const Spelling spelling = spelling_of(measured->unit_span.of(ingredient));
      const Amount per_unit = measured->unit->per_unit;
      std::optional<Spelling>& kind = per_unit == Amount(1)             ? teaspoon
                                      : per_unit == Amount(kTablespoon) ? tablespoon
                                                                        : cup;
      if (!kind &&
          (per_unit == Amount(1) || per_unit == Amount(kTablespoon) || per_unit == Amount(kCup))) {
        kind = spelling;
      }
    }
  }
  Spellings spellings;
  if (cup) spellings.cup = *cup;
  // A spoon the recipe does not write is spelled as the other one is ("tsp." with "tbsp.").
  for (const auto& [small, large] : kSpoonFamilies) {
    if (teaspoon && !tablespoon && teaspoon->unit == unit_named(small)) {
      tablespoon = Spelling{unit_named(large), teaspoon->capital};
    }
    if (tablespoon && !teaspoon && tablespoon->unit == unit_named(large)) {
      teaspoon = Spelling{unit_named(small), false};
    }
  }
  if (teaspoon) spellings.teaspoon = *teaspoon;
  if (tablespoon) spellings.tablespoon = *tablespoon;
  return spellings;
}

std::string unit_word(Spelling spelling, Amount amount) {
  std::string word(amount > Amount(1) ? spelling.unit->more : spelling.unit->one);
  if (spelling.capital)
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  return word;
}

Spelling spoon_spelling(Spoon spoon, const Spellings& spellings) {
  return spoon == Spoon::cup          ? spellings.cup
         : spoon == Spoon::tablespoon ? spellings.tablespoon
                                      : spellings.teaspoon;
}

std::string kitchen_volume(Amount teaspoons, const Spellings& spellings) {
  if (teaspoons < Amount(1, 16)) return "1 pinch";
  std::string text;
  for (const Part& part : volume_parts(teaspoons)) {
    text +=
        (text.empty() ? "" : " + ") + written(part.amount, spoon_spelling(part.spoon, spellings));
  }
  return text;
}

std::string kitchen_volume_range(Amount low, Amount high, std::string_view joint,
                                 const Spellings& spellings) {
  if (low < Amount(1, 16) || high < Amount(1, 16)) return kitchen_volume(high, spellings);
  const std::vector<Part> lows = volume_parts(low), highs = volume_parts(high);
  if (lows.size() == 1 && highs.size() == 1 && lows[0].spoon == highs[0].spoon) {
    if (book_rounded(lows[0].amount) == book_rounded(highs[0].amount)) {
      return kitchen_volume(high, spellings);
    }
    return book_amount(lows[0].amount) + std::string(joint) + book_amount(highs[0].amount) + " " +
           unit_word(spoon_spelling(highs[0].spoon, spellings), book_rounded(highs[0].amount));
  }
  return kitchen_volume(low, spellings) + " to " + kitchen_volume(high, spellings);
}

std::string kitchen_weight(Amount ounces, Spelling ounce, Spelling pound) {
  const Amount tolerance = ounces / Amount(kToleranceParts);
  const Amount in_pounds = ounces / Amount(16);
  const Amount near = nearest_quarter_or_third(in_pounds);
  const bool pounds_asked = pound.unit != nullptr;
  if (!pounds_asked) pound = weight_kin(ounce, true);
  if (ounce.unit == nullptr) ounce = weight_kin(pound, false);
  if (near >= Amount(pounds_asked ? 1 : 4, 4) && distance(near * Amount(16), ounces) <= tolerance) {
    return written(near, pound);
  }
  if (ounces >= Amount(16)) {
    const Amount whole = floor_of(in_pounds);
    const Amount rest = ounces - whole * Amount(16);
    std::string text = written(whole, pound);
    if (rest <= tolerance) return text;
    return text + " + " + written(rest, ounce);
  }
  return written(ounces, ounce);
}

std::string metric_amount(Amount base, Dimension dimension, Spelling unit) {
  const bool mass = dimension == Dimension::metric_mass;
  const Spelling small = spelling_of(mass ? "g" : "ml");
  if (unit.unit->per_unit == Amount(1000) && base >= Amount(1000)) {
    return decimal(base / Amount(1000)) + " " + unit_word(unit, base / Amount(1000));
  }
  const Spelling shown = unit.unit->per_unit == Amount(1) ? unit : small;
  const std::int64_t step = mass ? (base < Amount(10) ? 1 : 5)
                                 : (base < Amount(5)     ? 1
                                    : base < Amount(100) ? 5
                                                         : 10);
  const std::int64_t rounded =
      std::max<std::int64_t>(1, nearest_parts(base / Amount(step), 1)) * step;
  return std::to_string(rounded) + " " + unit_word(shown, Amount(rounded));
}

}  // namespace shelf
