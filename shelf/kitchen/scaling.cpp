// Each scaled part of the line (its amount and unit, a second amount, a
// "plus") is rewritten where it stands; the rest of the line is kept.
#include "shelf/kitchen/scaling.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace shelf {

namespace {

// Scales an ingredient line by splicing. The reader gives spans of the text, helpers pair the
// spans to change with their new words as Rewrites, and the last loop of scaled_ingredient copies
// what lies between them unchanged. The main amount goes to scale_package, scale_count or
// scaled_measure according to its unit; a second or "plus" amount goes to scaled_measure. The
// spans index the original text, so nothing may be replaced before the rewrites are gathered and
// sorted.
struct Rewrite {
  Span span;
  std::string by;
};

bool upper(char c) {
  return std::isupper(static_cast<unsigned char>(c)) != 0;
}

bool letter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The word in its new form, in the case the old one is written in: all
// capitals, a capital first, or as it is.
std::string in_case_of(std::string_view old, std::string_view form) {
  std::string word(form);
  // A lone capital such as "T" counts as a capital first, not as all capitals; otherwise a longer
  // form put in its place would come out in capitals throughout.
  const bool all = old.size() > 1 && upper(old[0]) && upper(old[old.size() - 1]);
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (all || (i == 0 && upper(old[0]))) {
      word[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[i])));
    }
  }
  return word;
}

// The unit word as the line writes it, in the number the amount asks.
std::string unit_in_number(std::string_view word, const Unit& unit, Amount amount) {
  const std::string_view form = amount > Amount(1) ? unit.more : unit.one;
  return in_case_of(word, form);
}

std::string amounts_of(const Quantity& quantity, Amount factor) {
  const Amount low = quantity.low * factor, high = quantity.high * factor;
  // The ends are compared as rounded, so a range that shrinks to one number is written once and
  // not as "1-1".
  if (!quantity.range() || book_rounded(low) == book_rounded(high)) return book_amount(high);
  return book_amount(low) + std::string(quantity.joint) + book_amount(high);
}

// The line's own spelling of its spoon, and the recipe's of the others.
Spellings with_own(const Spellings& spellings, const Unit& unit, std::string_view word) {
  // per_unit counts teaspoons here, 3 to a tablespoon and 48 to a cup, so callers must pass a
  // us_volume unit. Spoons and cups the line does not name keep the recipe's spelling.
  Spellings own = spellings;
  const Spelling spelling = spelling_of(word);
  if (unit.per_unit == Amount(1)) own.teaspoon = spelling;
  if (unit.per_unit == Amount(3)) own.tablespoon = spelling;
  if (unit.per_unit == Amount(48)) own.cup = spelling;
  return own;
}

// A metric range, both ends rounded as a scale shows them: "35-50 g", "400 g to 1.2 kg".
std::string metric_range(Amount low, Amount high, std::string_view joint, Dimension dimension,
                         Spelling unit) {
  const std::string from = metric_amount(low, dimension, unit);
  const std::string to = metric_amount(high, dimension, unit);
  const std::size_t blank = from.find(' ');
  // The ends may land in different units: 0.8-2.4 kg halved is 400 g and 1.2 kg, so both units are
  // written. 100-150 g by 1/3 stays in grams, so the first unit is dropped and the line's own
  // joint kept.
  if (from.substr(blank) != to.substr(to.find(' '))) return from + " to " + to;
  return from.substr(0, blank) + std::string(joint) + to;
}

// A measured amount scaled and written as a kitchen measures it, a range of
// spoons and cups each end so; another range in its own unit, and a quart
// or a fluid ounce too from one of it up.
std::string scaled_measure(const Measured& measured, std::string_view text, Amount factor,
                           const Spellings& spellings) {
  const Unit& unit = *measured.unit;
  const std::string_view word = measured.unit_span.of(text);
  const Quantity& quantity = *measured.quantity;
  const Amount amount = quantity.high * factor;
  const bool large = unit.dimension == Dimension::us_volume &&
                     (unit.per_unit > Amount(48) || unit.per_unit == Amount(6));
  const bool measure =
      unit.dimension == Dimension::us_volume || unit.dimension == Dimension::us_weight ||
      unit.dimension == Dimension::metric_mass || unit.dimension == Dimension::metric_volume;
  // Both ends are handed over in teaspoons: 7-8 tblsp. doubled is 7*2*3 = 42 and 8*2*3 = 48,
  // written "3/4 cup + 2 tblsp. to 1 cup".
  if (quantity.range() && unit.dimension == Dimension::us_volume && !large) {
    return kitchen_volume_range(quantity.low * factor * unit.per_unit, amount * unit.per_unit,
                                quantity.joint, with_own(spellings, unit, word));
  }
  const bool metric =
      unit.dimension == Dimension::metric_mass || unit.dimension == Dimension::metric_volume;
  if (quantity.range() && metric) {
    return metric_range(quantity.low * factor * unit.per_unit, amount * unit.per_unit,
                        quantity.joint, unit.dimension, spelling_of(word));
  }
  // These keep their unit: units that are no measure (pinches, a range of packages), ranges not
  // taken above, and a large unit from one up. A large unit below one goes on to kitchen_volume.
  // The word follows the rounded upper end, to agree with the number shown.
  if (!measure || quantity.range() || (large && amount >= Amount(1))) {
    return amounts_of(quantity, factor) + " " + unit_in_number(word, unit, book_rounded(amount));
  }
  const Amount base = amount * unit.per_unit;
  switch (unit.dimension) {
    case Dimension::us_volume:
      return kitchen_volume(base, with_own(spellings, unit, word));
    case Dimension::us_weight: {
      // The base is the ounce, 16 to a pound. The line's word spells the unit it names and the
      // other gets an empty Spelling, since the result may change unit: 24 oz doubled is "3 lbs".
      const bool pounds = unit.per_unit == Amount(16);
      return kitchen_weight(base, pounds ? Spelling{} : spelling_of(word),
                            pounds ? spelling_of(word) : Spelling{});
    }
    default:
      return metric_amount(base, unit.dimension, spelling_of(word));
  }
}

// Of an egg, yolk or white in part, how to measure the part: "1/3: beat it
// and use 1 tblsp.", "1 1/2: beat the last and use 1 1/2 tblsp.".
std::string egg_part(Amount exact, const CountedThing& thing, const Spellings& spellings) {
  // Integer division splits off the whole eggs and the rest is measured: at 9 teaspoons an egg,
  // 3/2 leaves 1/2 * 9 = 4 1/2 teaspoons, "1 1/2 tblsp.".
  const Amount whole(exact.numerator() / exact.denominator());
  const std::string part = kitchen_volume((exact - whole) * thing.beaten_teaspoons, spellings);
  return book_amount(exact) +
         (whole == Amount(0) ? ": beat it and use " : ": beat the last and use ") + part;
}

// A count without a unit ("3 Eggs", "9 Maraschino Cherries", "2 large eggs").
void scale_count(const IngredientLine& line, std::string_view text, Amount factor, Count count,
                 const Spellings& spellings, std::vector<Rewrite>& rewrites) {
  const Quantity& quantity = *line.main.quantity;
  const std::string_view name = line.name.of(text);
  const auto word = counted_word(name);
  const CountedThing* thing = word ? counted_thing(name.substr(word->at, word->length)) : nullptr;
  const bool whole = !quantity.range() && (count == Count::whole || (thing && thing->whole));
  const Amount exact = quantity.high * factor;
  const bool egg = thing != nullptr && thing->beaten_teaspoons > Amount(0);
  // Eggs round up, so that there is one to take the part from; other whole things go to the
  // nearest. 3 Eggs halved show 2, 15 cherries halved show 8.
  const Amount shown = whole ? Amount(whole_things(exact, egg)) : book_rounded(exact);
  rewrites.push_back({quantity.span, whole ? book_amount(shown) : amounts_of(quantity, factor)});
  if (!word) return;
  const Span at{line.name.at + word->at, word->length};
  std::string noun(at.of(text));
  if (thing != nullptr) noun = in_case_of(noun, shown > Amount(1) ? thing->more : thing->one);
  // The note is joined to the noun and not to the end of the line, so ",one at a time" still
  // follows it.
  if (whole && shown != exact && egg) noun += " (" + egg_part(exact, *thing, spellings) + ")";
  if (noun != at.of(text)) rewrites.push_back({at, noun});
}

// A package counted ("2 cans (21 oz. each)"), or one package of a size
// ("15 oz can"), its count scaled and whole.
void scale_package(const IngredientLine& line, std::string_view text, Amount factor,
                   std::vector<Rewrite>& rewrites, std::string& after) {
  const Amount exact = (line.main.quantity ? line.main.quantity->high : Amount(1)) * factor;
  const Amount whole(whole_things(exact, true));
  const std::string unit = unit_in_number(line.main.unit_span.of(text), *line.main.unit, whole);
  if (whole != exact) after = " (use " + book_amount(exact) + ")";
  if (line.main.quantity) {
    // Number and unit are replaced separately, so a size standing between them survives: "1 15 oz
    // can" doubled is "2 15 oz cans".
    rewrites.push_back({line.main.quantity->span, book_amount(whole)});
    rewrites.push_back({line.main.unit_span, unit});
  } else if (whole != exact || whole != Amount(1)) {
    // Without a count the caller has made sure of a size. One rewrite covers size and unit, with
    // the size in brackets to keep it apart from the new count: "2 (15 oz) cans".
    const Span size = line.size->span();
    rewrites.push_back({{size.at, line.main.unit_span.end() - size.at},
                        book_amount(whole) + " (" + std::string(size.of(text)) + ") " + unit});
  }
}

}  // namespace

std::int64_t whole_things(Amount amount, bool up) {
  if (!up) return whole_count(amount);
  // 3/2 divides to 1, which is not the amount, so 2 is returned; 2 stays 2, and 1/3 gives 0 and
  // then 1. An amount of zero is raised to 1.
  const std::int64_t below = amount.numerator() / amount.denominator();
  return std::max<std::int64_t>(1, Amount(below) == amount ? below : below + 1);
}

std::optional<Amount> read_factor(std::string_view text) {
  const auto quantity = quantity_at(text);
  // The number must reach the end of the text, which refuses "2x", and a range is no factor.
  if (!quantity || quantity->range() || quantity->span.length != text.size()) return std::nullopt;
  const Amount factor = quantity->high;
  if (factor < Amount(1, kSmallestFactorParts) || factor > Amount(kLargestFactor)) {
    return std::nullopt;
  }
  return factor;
}

std::optional<CountedWord> counted_word(std::string_view name) {
  std::optional<CountedWord> last, last_capital;
  for (std::size_t at = 0; at < name.size();) {
    if (name[at] == ' ') {
      ++at;
      continue;
    }
    if (!letter(name[at])) break;
    std::size_t end = at;
    while (end < name.size() && letter(name[end])) ++end;
    const CountedWord word{at, end - at};
    // After a word in capitals a lower-case one ends the run: "Egg Whites from pasteurized eggs"
    // stops at "from" and keeps "Whites". Lower-case words ahead of it, as in "tart Apples", are
    // passed over.
    if (last_capital && !upper(name[at])) break;
    last = word;
    if (upper(name[at])) last_capital = word;
    at = end;
  }
  return last_capital ? last_capital : last;
}

bool counts_eggs(std::string_view ingredient) {
  const IngredientLine line = read_ingredient_line(ingredient);
  if (!line.main.quantity || line.main.unit != nullptr) return false;
  const std::string_view name = line.name.of(ingredient);
  const auto word = counted_word(name);
  const CountedThing* thing = word ? counted_thing(name.substr(word->at, word->length)) : nullptr;
  return thing != nullptr && thing->beaten_teaspoons > Amount(0);
}

std::string scaled_ingredient(std::string_view ingredient, Amount factor, Count count,
                              const Spellings& spellings) {
  const IngredientLine line = read_ingredient_line(ingredient);
  if (line.heading || factor == Amount(1)) return std::string(ingredient);
  std::vector<Rewrite> rewrites;
  std::string after;
  const Unit* unit = line.main.unit;
  // A package with neither count nor size fails this test, reaches the next branch and is returned
  // as it stands.
  if (unit != nullptr && unit->dimension == Dimension::package &&
      (line.main.quantity || line.size)) {
    if (!line.main.quantity || !line.main.quantity->range()) {
      scale_package(line, ingredient, factor, rewrites, after);
    } else {
      rewrites.push_back(
          {line.main.span(), scaled_measure(line.main, ingredient, factor, spellings)});
    }
  } else if (!line.main.quantity) {
    return std::string(ingredient);
  } else if (unit == nullptr) {
    scale_count(line, ingredient, factor, count, spellings, rewrites);
  } else {
    rewrites.push_back(
        {line.main.span(), scaled_measure(line.main, ingredient, factor, spellings)});
  }
  // These are scaled whichever branch took the main amount, so that "1/2 cup (100 g)" doubled
  // stays in step as "1 cup (200 g)".
  for (const std::optional<Measured>& more : {line.second, line.plus}) {
    if (more && more->quantity && more->unit != nullptr) {
      rewrites.push_back({more->span(), scaled_measure(*more, ingredient, factor, spellings)});
    }
  }
  // The branches above do not gather rewrites in the order of the line, and the splice below runs
  // forward once, so it needs them sorted.
  std::sort(rewrites.begin(), rewrites.end(),
            [](const Rewrite& a, const Rewrite& b) { return a.span.at < b.span.at; });
  std::string text;
  std::size_t from = 0;
  for (const Rewrite& rewrite : rewrites) {
    // A rewrite that starts inside text already replaced is dropped; the subtraction below would
    // wrap round, as both positions are unsigned.
    if (rewrite.span.at < from) continue;
    text += ingredient.substr(from, rewrite.span.at - from);
    text += rewrite.by;
    from = rewrite.span.end();
  }
  return text + std::string(ingredient.substr(from)) + after;
}

}  // namespace shelf
