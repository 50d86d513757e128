// Category words and the matching of recipe names: blanks and case do not
// matter, and CATEGORY/NUMBER is tried before the titles.
#include "shelf/library/names.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "catalogue/recipe_file.h"
#include "shelf/library/collections.h"

namespace shelf {

namespace {

struct CategoryWords {
  CategoryName name;
  std::vector<std::string_view> words;  // the first is name.word
};

const std::vector<CategoryWords>& the_words() {
  static const std::vector<CategoryWords> words = {
      {{1, "snacks"}, {"snacks", "brownies", "pastries"}},
      {{2, "fudge"}, {"fudge", "candy"}},
      {{3, "muffins"}, {"muffins", "biscuits", "biscuts"}},
      {{4, "cookies"}, {"cookies"}},
      {{5, "cakes"}, {"cakes", "cake", "frosting"}},
      {{6, "pies"}, {"pies", "pie"}},
      {{7, "mine"}, {"mine"}},
  };
  return words;
}

// Lower case, no blanks at the ends, one blank between words.
std::string folded(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::optional<int> whole_number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

// "cakes/29", "5/29": the recipe, or nothing when the name is not of this form.
std::optional<std::vector<RecipeRef>> recipe_at(std::string_view name) {
  const auto place = place_named(name);
  if (!place) return {};
  for (const RecipeRef& ref : recipes_of(place->category)) {
    if (ref.number == place->number) return std::vector<RecipeRef>{ref};
  }
  return std::vector<RecipeRef>{};
}

enum class Match { none, start, exact };

Match match(const std::string& name, const RecipeRef& ref) {
  Match best = Match::none;
  for (std::string_view words : {ref.recipe->title, ref.recipe->menu_title}) {
    const std::string candidate = folded(words);
    if (candidate == name) return Match::exact;
    if (candidate.starts_with(name)) best = Match::start;
  }
  return best;
}

}  // namespace

const CategoryName& category_name(int number) {
  for (const CategoryWords& c : the_words()) {
    if (c.name.number == number) return c.name;
  }
  std::fprintf(stderr, "shelf: there is no category %d\n", number);
  std::abort();
}

std::optional<int> category_named(std::string_view name) {
  const std::string word = folded(name);
  if (const auto number = whole_number(word);
      number && *number >= 1 && *number <= catalogue::kOwnCategory) {
    return number;
  }
  for (const CategoryWords& c : the_words()) {
    if (std::find(c.words.begin(), c.words.end(), word) != c.words.end()) return c.name.number;
  }
  return {};
}

std::vector<std::string_view> category_words() {
  std::vector<std::string_view> all;
  for (const CategoryWords& c : the_words()) all.insert(all.end(), c.words.begin(), c.words.end());
  return all;
}

std::string RecipeRef::name() const {
  return std::string(category_name(category).word) + "/" + std::to_string(number);
}

std::optional<Place> place_named(std::string_view name) {
  const std::string words = folded(name);
  const auto slash = words.rfind('/');
  if (slash == std::string::npos) return {};
  const auto category = category_named(std::string_view(words).substr(0, slash));
  const auto number = whole_number(std::string_view(words).substr(slash + 1));
  if (!category || !number) return {};
  return Place{*category, *number};
}

std::string RecipeRef::entry() const {
  return recipe_entry(name(), recipe->title);
}

std::string recipe_entry(std::string_view name, std::string_view title) {
  std::string text(name);
  text.resize(std::max<std::size_t>(text.size(), 11), ' ');
  return text + " " + std::string(title);
}

std::vector<RecipeRef> recipes_named(std::string_view name) {
  if (auto at = recipe_at(folded(name))) return *at;
  const std::string wanted = folded(name);
  if (wanted.empty()) return {};
  std::vector<RecipeRef> exact, starts;
  for (const RecipeRef& ref : all_recipes()) {
    const Match m = match(wanted, ref);
    if (m == Match::exact) exact.push_back(ref);
    if (m == Match::start) starts.push_back(ref);
  }
  return exact.empty() ? starts : exact;
}

std::vector<RecipeRef> recipes_of(int category) {
  if (category == catalogue::kOwnCategory) return own_recipe_refs();
  const catalogue::Category& c = collection(category);
  std::vector<RecipeRef> refs;
  for (int n = 1; n <= c.recipe_count(); ++n) refs.push_back({category, n, &c.recipe(n)});
  return refs;
}

std::vector<RecipeRef> all_recipes() {
  std::vector<RecipeRef> all;
  for (const catalogue::Category& c : catalogue::the_catalogue().categories) {
    const auto refs = recipes_of(c.number);
    all.insert(all.end(), refs.begin(), refs.end());
  }
  const auto own = recipes_of(catalogue::kOwnCategory);
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

}  // namespace shelf
