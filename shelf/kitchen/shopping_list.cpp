// Each entry is read into an amount, a measure and a name; entries of one
// name and one measure are added up exactly, and only the total is rounded
// as the book writes amounts.
#include "shelf/kitchen/shopping_list.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <tuple>

#include "catalogue/ingredient_parts.h"
#include "shelf/kitchen/us_measures.h"

namespace shelf {

namespace {

// How an item is added up; the order of the kinds on the list.
enum class Kind { count, volume, weight, apart };

struct Read {
  Kind kind = Kind::apart;
  Amount amount;     // teaspoons, ounces or a count
  std::string name;  // as the first entry writes it
  std::string key;   // the name in lower case, its last word in the singular
};

std::string lower(std::string_view text) {
  std::string out;
  for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The name with its last word in the number asked.
std::string name_in_number(std::string_view name, bool plural) {
  const std::size_t last = name.find_last_of(' ') + 1;  // 0 when one word
  return std::string(name.substr(0, last)) + in_number(name.substr(last), plural);
}

Read read_entry(const ShopEntry& entry) {
  const catalogue::IngredientParts parts = catalogue::split_ingredient(entry.ingredient);
  const auto amount = read_amount(parts.amount);
  Read read;
  read.name = parts.name;
  read.key = lower(name_in_number(parts.name, false));
  if (!amount || amount->length != parts.amount.size() || parts.name.empty()) return read;
  if (parts.unit.empty()) {
    const Amount scaled = amount->amount * entry.factor;
    read.kind = Kind::count;
    read.amount = entry.count == Count::whole ? Amount(whole_count(scaled)) : scaled;
  } else if (const auto measure = us_measure(parts.unit)) {
    read.kind = measure->measure == Measure::volume ? Kind::volume : Kind::weight;
    read.amount = amount->amount * entry.factor * measure->per_unit;
  }
  return read;
}

std::string total_text(Kind kind, Amount amount, std::string_view name) {
  switch (kind) {
    case Kind::count:
      return book_amount(amount) + " " + name_in_number(name, book_rounded(amount) > Amount(1));
    case Kind::volume:
      return handiest(Measure::volume, amount) + " " + std::string(name);
    case Kind::weight:
      return handiest(Measure::weight, amount) + " " + std::string(name);
    case Kind::apart:
      break;
  }
  return std::string(name);
}

struct Gathered {
  Kind kind;
  std::string key;
  std::size_t first;  // the first entry's index
  std::string text;   // the item without its recipes
  Amount total;
  std::vector<std::size_t> entries;
};

}  // namespace

std::vector<ShopItem> shopping_list(std::span<const ShopEntry> entries) {
  std::vector<Gathered> items;
  std::map<std::pair<Kind, std::string>, std::size_t> by_key;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Read read = read_entry(entries[i]);
    if (read.kind == Kind::apart) {
      const std::string text =
          scaled_ingredient(entries[i].ingredient, entries[i].factor, entries[i].count);
      items.push_back({read.kind, read.key, i, text, Amount(0), {i}});
      continue;
    }
    const auto [at, added] = by_key.try_emplace({read.kind, read.key}, items.size());
    if (added) items.push_back({read.kind, read.key, i, read.name, Amount(0), {}});
    Gathered& item = items[at->second];
    item.total = item.total + read.amount;
    item.entries.push_back(i);
  }
  std::stable_sort(items.begin(), items.end(), [](const Gathered& a, const Gathered& b) {
    return std::tie(a.key, a.kind, a.first) < std::tie(b.key, b.kind, b.first);
  });
  std::vector<ShopItem> list;
  for (const Gathered& item : items) {
    std::vector<std::string_view> named;
    std::string recipes;
    for (std::size_t i : item.entries) {
      const std::string_view recipe = entries[i].recipe;
      if (std::find(named.begin(), named.end(), recipe) != named.end()) continue;
      named.push_back(recipe);
      recipes += (recipes.empty() ? "" : ", ") + std::string(recipe);
    }
    const std::string text =
        item.kind == Kind::apart ? item.text : total_text(item.kind, item.total, item.text);
    list.push_back({text + "  (for " + recipes + ")", item.entries});
  }
  return list;
}

}  // namespace shelf
