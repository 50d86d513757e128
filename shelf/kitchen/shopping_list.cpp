// Each entry is read by the one reader of ingredient lines; entries of one
// name are gathered into one item, which adds up each dimension's amounts
// exactly and rounds only the totals, as a kitchen measures them.
#include "shelf/kitchen/shopping_list.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <tuple>

#include "shelf/kitchen/ingredient_line.h"
#include "shelf/kitchen/kitchen_measures.h"

namespace shelf {

namespace {

// Names the book writes two ways, in lower case, and the one the list writes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kSameThings = {{
    {"molassis", "Molasses"},
    {"soda", "Baking Soda"},
    {"powdered sugar icing", "Powdered Sugar Icing"},
}};

// One shelf of the shop and the words that point to it. The list must begin and end with a blank,
// because kind_of looks for a word with a blank on both sides, so that "oat" is not found inside
// another word.
struct KindWords {
  ShopKind kind;
  std::string_view words;  // blank-separated, in the key's form
};

// A whole name first, then its last word, then any of its words.
constexpr std::array<std::pair<std::string_view, ShopKind>, 8> kKindNames = {{
    {"peanut butter", ShopKind::other},
    {"cream of tartar", ShopKind::baking},
    {"pie filling", ShopKind::fruit_and_nuts},
    {"cherry pie filling", ShopKind::fruit_and_nuts},
    {"lemon juice", ShopKind::fruit_and_nuts},
    {"graham cracker crumb", ShopKind::baking},
    {"cake flour", ShopKind::baking},
    {"sweetened condensed milk", ShopKind::dairy_and_eggs},
}};
// Words stand as name_key leaves them, hence "molasse" from "molasses" and "cherrie" from
// "cherries"; a word added with its plural "s" would not match. Where two kinds fit equally well,
// the earlier entry wins.
constexpr std::array<KindWords, 3> kKindWords = {{
    {ShopKind::baking,
     " flour sugar soda powder salt yeast cocoa chocolate vanilla extract cornstarch shortening"
     " oil molasse honey syrup cinnamon nutmeg ginger clove allspice oatmeal oat cornmeal"
     " gelatin marshmallow chip kiss sprinkle mix pudding cracker crumb tartar coloring"
     " icing lollypop "},
    {ShopKind::dairy_and_eggs,
     " butter margarine milk cream cheese egg yolk white buttermilk yogurt kefir eggnog "},
    {ShopKind::fruit_and_nuts,
     " nut walnut pecan almond peanut raisin date cherry cherrie apple banana lemon orange"
     " pineapple strawberry strawberrie berry berrie rhubarb pumpkin carrot coconut zucchini"
     " fruit juice peel cranberrie blueberrie blackberrie raspberrie peache peach apricot prune fig"
     " lime "},
}};

std::string lower(std::string_view text) {
  std::string out;
  for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The name without its size and state words, as the entry writes it.
std::string bare_name(std::string_view name) {
  std::string out;
  for (std::size_t at = 0; at < name.size();) {
    // At the last word find gives npos, which min turns into the end of the name; the step past it
    // then ends the loop.
    const std::size_t end = std::min(name.find(' ', at), name.size());
    const std::string_view word = name.substr(at, end - at);
    if (!word.empty() && !describing_word(word))
      out += (out.empty() ? "" : " ") + std::string(word);
    at = end + 1;
  }
  // A name made up of nothing but describing words is kept whole, so that the item is not left
  // nameless.
  return out.empty() ? std::string(name) : out;
}

// The key that makes two names one item: lower case, each word less a plural "s".
std::string name_key(std::string_view name) {
  std::string key;
  const std::string lowered = lower(name);
  for (std::size_t at = 0; at < lowered.size();) {
    const std::size_t end = std::min(lowered.find(' ', at), lowered.size());
    std::string word = lowered.substr(at, end - at);
    // Short words and a double "s" are left alone: "eggs" becomes "egg", while "kiss" stays.
    if (word.size() > 3 && word.back() == 's' && word[word.size() - 2] != 's') word.pop_back();
    if (!word.empty()) key += (key.empty() ? "" : " ") + word;
    at = end + 1;
  }
  return key;
}

ShopKind kind_of(const std::string& key) {
  // Whole names come first as exceptions to the word lists: "peanut butter" would otherwise go
  // with the dairy by its last word.
  for (const auto& [name, kind] : kKindNames) {
    if (key == name) return kind;
  }
  // For a key of one word rfind gives npos, and npos + 1 is 0, so the whole key is taken.
  const std::string last = " " + key.substr(key.rfind(' ') + 1) + " ";
  for (const KindWords& kind : kKindWords) {
    if (kind.words.find(last) != std::string_view::npos) return kind.kind;
  }
  // Reached when the last word says nothing. A kind is tried against all words of the key before
  // the next kind, so the order of kKindWords decides, not the order of the words.
  for (const KindWords& kind : kKindWords) {
    for (std::size_t at = 0; at < key.size();) {
      const std::size_t end = std::min(key.find(' ', at), key.size());
      if (kind.words.find(" " + key.substr(at, end - at) + " ") != std::string_view::npos) {
        return kind.kind;
      }
      at = end + 1;
    }
  }
  return ShopKind::other;
}

// Counts of a unit that is no measure: packages of a size, pinches, sticks.
struct UnitCount {
  std::string unit_word;  // as the first entry writes it
  const Unit* unit = nullptr;
  std::string size;  // "12 oz.", or empty
  Amount count;
};

// One line of the list while it is being added up. An empty total means that no entry gave such an
// amount, and item_text leaves that part out. Totals stay exact and in the base of their
// dimension, such as teaspoons or ounces, until they are written. `thing` must be set before
// entries are added, since add_entry reads it.
struct Item {
  ShopKind kind = ShopKind::other;
  std::string key, name;
  std::optional<Amount> count, volume, weight, grams, millilitres;
  const CountedThing* thing = nullptr;
  bool whole = false;
  std::map<std::string, UnitCount> unit_counts;  // by unit and size
  std::vector<std::string> without_amount;       // the notes of entries that give none
  std::vector<std::size_t> entries;
};

void add(std::optional<Amount>& total, Amount amount) {
  total = total.value_or(Amount(0)) + amount;
}

// A measured amount into its dimension's total.
void add_measured(Item& item, const Measured& measured, std::string_view text, Amount factor,
                  const std::string& size) {
  // A range is counted at its upper end, so that enough is bought, and a unit without a number
  // counts as one. "1-2 tblsp." adds 2 * 3 = 6 teaspoons.
  const Amount amount =
      (measured.quantity ? measured.quantity->high : Amount(1)) * factor * measured.unit->per_unit;
  switch (measured.unit->dimension) {
    case Dimension::us_volume:
      return add(item.volume, amount);
    case Dimension::us_weight:
      return add(item.weight, amount);
    case Dimension::metric_mass:
      return add(item.grams, amount);
    case Dimension::metric_volume:
      return add(item.millilitres, amount);
    default:
      break;
  }
  // The unit's singular puts "can" and "cans" under one key, while the size keeps packages of 12
  // oz. and 8 oz. apart.
  const std::string key = std::string(measured.unit->one) + "|" + size;
  auto [at, added] = item.unit_counts.try_emplace(key);
  if (added)
    at->second = {std::string(measured.unit_span.of(text)), measured.unit, size, Amount(0)};
  at->second.count = at->second.count + amount;
}

void add_entry(Item& item, const IngredientLine& line, const ShopEntry& entry) {
  const std::string_view text = entry.ingredient;
  if (!line.main.quantity && line.main.unit == nullptr) {
    item.without_amount.push_back(std::string(line.note.of(text)));
    return;
  }
  const std::string size(line.size_text.of(text));
  if (line.main.unit != nullptr) {
    add_measured(item, line.main, text, entry.factor, size);
  } else if (line.size) {
    // "1 (8 oz.) pkg." without its unit word: a count of that size.
    Measured counted = line.main;
    counted.unit = unit_named("pkg.");
    add_measured(item, counted, text, entry.factor, size);
    item.unit_counts.rbegin()->second.unit_word = "";
  } else {
    // The quantity is present here: the unit is missing, and an entry lacking both has returned
    // above.
    add(item.count, line.main.quantity->high * entry.factor);
    // Once one entry asks for whole numbers, the total of the item stays whole.
    item.whole = item.whole || entry.count == Count::whole || (item.thing && item.thing->whole);
  }
  // A "plus" amount is added because it is more of the same thing. line.second is left out, since
  // "1/2 cup (100 g)" would otherwise be counted twice.
  if (line.plus && line.plus->quantity && line.plus->unit != nullptr) {
    add_measured(item, *line.plus, text, entry.factor, "");
  }
}

std::string written_count(const UnitCount& count) {
  const bool whole = count.unit->dimension == Dimension::package;
  // Packages are bought whole, so their total rounds up; pinches and the like keep their
  // fractions. Two halves of a can come to 1, as the rounding follows the sum.
  const Amount amount = whole ? Amount(whole_things(count.count, true)) : book_rounded(count.count);
  std::string text = book_amount(amount);
  if (!count.unit_word.empty()) text += " " + unit_word({count.unit, false}, amount);
  return text + (count.size.empty() ? "" : " (" + count.size + ")");
}

// The name in the number of the count, for the counted things of the table.
std::string counted_name(const Item& item, Amount count) {
  const auto counted = counted_word(item.name);
  // The noun is changed only for a thing of the table that has a plain count; an item given in
  // cups alone keeps its name as written.
  if (item.thing == nullptr || !item.count || !counted) return item.name;
  std::string word(count > Amount(1) ? item.thing->more : item.thing->one);
  if (std::isupper(static_cast<unsigned char>(item.name[counted->at]))) {
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  }
  return item.name.substr(0, counted->at) + word + item.name.substr(counted->at + counted->length);
}

std::string item_text(const Item& item) {
  std::vector<std::string> parts;
  // Packages go first and other units after the measures, hence two passes over the same map.
  for (const auto& [key, unit_count] : item.unit_counts) {
    if (unit_count.unit->dimension == Dimension::package) {
      parts.push_back(written_count(unit_count));
    }
  }
  if (item.volume) parts.push_back(kitchen_volume(*item.volume, Spellings{}));
  if (item.weight) parts.push_back(kitchen_weight(*item.weight, {}, {}));
  if (item.grams) {
    parts.push_back(metric_amount(*item.grams, Dimension::metric_mass, spelling_of("kg")));
  }
  if (item.millilitres) {
    parts.push_back(metric_amount(*item.millilitres, Dimension::metric_volume, spelling_of("l")));
  }
  for (const auto& [key, unit_count] : item.unit_counts) {
    if (unit_count.unit->dimension != Dimension::package) {
      parts.push_back(written_count(unit_count));
    }
  }
  // A count last, beside the name it counts: "1 pkg. (9 oz.) + 72 Chocolate Kisses".
  Amount count(0);
  if (item.count) {
    // Whole things round up here, cherries too, unlike in scale_count: the list must cover what
    // the recipes use. Rounding the total once makes two entries of 1 1/2 eggs 3 and not 4.
    count = item.whole ? Amount(whole_things(*item.count, true)) : book_rounded(*item.count);
    parts.push_back(book_amount(count));
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " + ") + part;
  text += (text.empty() ? "" : " ") + counted_name(item, count);
  if (!item.without_amount.empty()) {
    const std::string& note = item.without_amount.front();
    // Of several notes the first alone is written. Beside an amount an empty note reads ", and
    // some more"; without an amount it adds nothing to the name.
    if (!parts.empty()) {
      text += ", and some " + (note.empty() ? std::string("more") : note);
    } else if (!note.empty()) {
      text += ", " + note;
    }
  }
  return text;
}

// The name an entry is listed under, and its key.
std::pair<std::string, std::string> listed_name(const IngredientLine& line, std::string_view text) {
  std::string name = bare_name(line.name.of(text));
  for (const auto& [written, same] : kSameThings) {
    if (lower(name) == written) name = same;
  }
  // The key is made after the name is replaced, so "Soda" and "Baking Soda" end up as one item.
  return {name, name_key(name)};
}

}  // namespace

// Gathers the entries into items by key, sorts them by kind and name, then writes one line for
// each with the recipes that need it. The first entry of a key settles the name shown, the kind
// and the counted thing; later ones just add amounts. Headings are skipped, yet the indices kept
// in `entries` still refer to the caller's span.
std::vector<ShopItem> shopping_list(std::span<const ShopEntry> entries) {
  std::vector<Item> items;
  std::map<std::string, std::size_t> by_key;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const IngredientLine line = read_ingredient_line(entries[i].ingredient);
    if (line.heading) continue;
    const auto [name, key] = listed_name(line, entries[i].ingredient);
    // The map holds an index and not a pointer, because items may move when the vector grows. A
    // new key is given the place the push_back below fills.
    const auto [at, added] = by_key.try_emplace(key, items.size());
    if (added) {
      Item item;
      item.kind = kind_of(key);
      item.key = key;
      item.name = name;
      const auto counted = counted_word(name);
      item.thing = counted
                       ? counted_thing(std::string_view(name).substr(counted->at, counted->length))
                       : nullptr;
      items.push_back(std::move(item));
    }
    Item& item = items[at->second];
    add_entry(item, line, entries[i]);
    item.entries.push_back(i);
  }
  // Kinds follow the order of the enum, and shopping_text relies on them lying together. The
  // indices in by_key no longer fit after this and must not be used.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return std::tie(a.kind, a.key) < std::tie(b.kind, b.key);
  });
  std::vector<ShopItem> list;
  for (const Item& item : items) {
    std::vector<std::string_view> named;
    std::string recipes;
    for (std::size_t i : item.entries) {
      const std::string_view recipe = entries[i].recipe;
      // A recipe that uses the item twice is named once, in the order of first use.
      if (std::find(named.begin(), named.end(), recipe) != named.end()) continue;
      named.push_back(recipe);
      recipes += (recipes.empty() ? "" : ", ") + std::string(recipe);
    }
    list.push_back({item.kind, item_text(item) + "  (for " + recipes + ")", item.entries});
  }
  return list;
}

std::string shopping_text(std::span<const ShopItem> items) {
  // Indexed by the value of ShopKind, so the headings must stay in the order of the enum.
  static constexpr std::string_view kHeadings[] = {
      "Baking:", "Dairy and eggs:", "Fruit and nuts:", "Other:"};
  std::string text;
  std::optional<ShopKind> kind;
  for (const ShopItem& item : items) {
    // An empty optional differs from any kind, so the first item gets a heading too, but without
    // the blank line before it. Items not sorted by kind would repeat headings.
    if (kind != item.kind) {
      text += std::string(kind ? "\n" : "") +
              std::string(kHeadings[static_cast<std::size_t>(item.kind)]) + "\n";
      kind = item.kind;
    }
    text += item.line + "\n";
  }
  return text;
}

}  // namespace shelf
