// Category words and the reading of recipe names: blanks and case do not
// matter.
#include "shelf/library/names.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "catalogue/recipe_file.h"

namespace shelf {

namespace {

struct CategoryWords {
  CategoryName name;
  std::vector<std::string_view> words;  // the first is name.word
};

// Built once and kept, so the references and words handed out from it stay valid. Words are
// compared with folded names and must be in lower case.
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

}  // namespace

// For numbers known to be good: an unknown one ends the program. Typed text goes through
// category_named, which gives none instead.
const CategoryName& category_name(int number) {
  for (const CategoryWords& c : the_words()) {
    if (c.name.number == number) return c.name;
  }
  std::fprintf(stderr, "shelf: there is no category %d\n", number);
  std::abort();
}

// Takes a number or a word: "5", "Cake" and "frosting" all give 5. A number outside the range
// falls through to the words, matches none of them and gives none.
std::optional<int> category_named(std::string_view name) {
  const std::string word = folded_name(name);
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

// Splits at the last slash, so "7/5" is number 5 of category 7, while "mine/cakes/29" gives none,
// as "mine/cakes" is no category. The number is not checked against the category's recipes; the
// caller does that.
std::optional<Place> place_named(std::string_view name) {
  const std::string words = folded_name(name);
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
  // Pads to 11 columns, enough for a seven-letter word, the slash and three digits, so titles line
  // up. A longer name is kept whole, as the size never goes down.
  text.resize(std::max<std::size_t>(text.size(), 11), ' ');
  return text + " " + std::string(title);
}

// Leading blanks are dropped, each run of blanks or tabs becomes one blank and the last is taken
// off: " Carrot  Cake " gives "carrot cake". Names must be folded this way before they are
// compared.
std::string folded_name(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      // tolower is undefined for a negative char, hence the cast.
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The whole text must be the number: "2x", " 2" and one too large for an int give none. A minus
// sign is taken, so callers must check the range.
std::optional<int> whole_number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

namespace {

// The part after the last `mark`, cut off the name, where it is one word;
// blanks around it are taken where `spaced`.
std::optional<std::string> cut_after(std::string& name, char mark, bool spaced) {
  const auto at = name.rfind(mark);
  if (at == std::string::npos) return {};
  std::string part = name.substr(at + 1);
  if (spaced) part = folded_name(part);
  // A part of several words belongs to the title, so nothing is cut: in "Scones: the best" the
  // name stays whole. An empty part is still cut and returned as empty.
  if (part.find_first_of(" \t") != std::string::npos) return {};
  name.erase(at);
  return part;
}

// The words with each "*" joined to the word before it and the word after it
// where it stands alone or at a word's end.
std::vector<std::string> factors_joined(std::span<const std::string_view> words) {
  std::vector<std::string> joined;
  bool glue = false;  // the next word goes on the one before
  for (const std::string_view word : words) {
    // "scones", "*", "2" become "scones*2": the star joins the word before it, then sets glue for
    // the next. A star with no word before it starts a word of its own.
    if ((glue || word.starts_with('*')) && !joined.empty()) {
      joined.back() += word;
    } else {
      joined.emplace_back(word);
    }
    glue = word.ends_with('*');
  }
  return joined;
}

std::string words_of(const std::vector<std::string>& words, std::size_t first, std::size_t end) {
  std::string text;
  for (std::size_t i = first; i < end; ++i) text += (i == first ? "" : " ") + words[i];
  return text;
}

}  // namespace

RecipeName read_recipe_name(std::string_view typed) {
  constexpr std::string_view kMine = "mine/";
  std::string text(typed);
  RecipeName name;
  // The factor stands last, so it is cut first. From "Mine/Carrot  Cake:frosting*1/2" this takes
  // "1/2" and then "frosting"; in the other order the choice would be "frosting*1/2".
  name.factor = cut_after(text, '*', true);
  name.choice = cut_after(text, ':', false);
  name.name = folded_name(text);
  if (name.name.starts_with(kMine)) {
    name.mine = true;
    // Folded again because "Mine/ grandma" leaves a blank in front once the prefix is gone.
    name.name = folded_name(name.name.substr(kMine.size()));
  }
  return name;
}

// Splits the words into names from the left, taking at each point the longest run that names one
// recipe. If each word of such a run also names something alone, the run goes into both_ways and
// the grouping stops there, with the names before it kept.
GroupedNames grouped_names(std::span<const std::string_view> typed, const NameLookups& lookups) {
  const std::vector<std::string> words = factors_joined(typed);
  GroupedNames grouped;
  for (std::size_t first = 0; first < words.size();) {
    // Starts with all the words left and drops one at a time from the end. A single word is taken
    // without a lookup, so the outer loop always moves on, and a name that means nothing is left
    // to the caller.
    std::size_t end = words.size();
    while (end > first + 1 && !lookups.names_one_recipe(words_of(words, first, end))) --end;
    if (end > first + 1) {
      const bool each_alone =
          std::all_of(words.begin() + static_cast<std::ptrdiff_t>(first),
                      words.begin() + static_cast<std::ptrdiff_t>(end), lookups.names_something);
      if (each_alone) {
        grouped.both_ways = words_of(words, first, end);
        return grouped;
      }
    }
    grouped.names.push_back(words_of(words, first, end));
    first = end;
  }
  return grouped;
}

}  // namespace shelf
