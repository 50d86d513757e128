// The words a user names categories and recipes with on the command line. A
// category is its number 1 to 6 or one of its words ("cookies", "Biscuts"),
// and the user's own recipes are the collection 7, "mine". A recipe's name
// is read by one grammar, [mine/]NAME[:CHOICE][*FACTOR]: NAME is
// CATEGORY/NUMBER ("cakes/29", "mine/3") or a title or menu words in any
// case ("carrot cake"); "mine/" before a title keeps to the own recipes. What
// the words name is looked up in the library (shelf/library/library.h).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace shelf {

// How the collection names a category outside the screens.
struct CategoryName {
  int number;
  std::string_view word;  // "cakes", the first of its words, as in "cakes/29"
};

const CategoryName& category_name(int number);

// The category's number, or nothing when the name is none of its words or numbers.
std::optional<int> category_named(std::string_view name);

// Every word a category is called by, in the order of the categories.
std::vector<std::string_view> category_words();

// One recipe of the catalogue, with where it stands.
struct RecipeRef {
  int category = 0;
  int number = 0;  // its menu number
  const catalogue::Recipe* recipe = nullptr;

  std::string name() const;  // "cakes/29"
  // "cakes/29    CARROT CAKE", as search results and ambiguous names show a recipe.
  std::string entry() const;
  bool operator==(const RecipeRef& other) const = default;
};

// Where a CATEGORY/NUMBER name points ("cakes/29", "mine/3", in any case):
// the category and the number, which need not name a recipe; nothing for a
// name of another form.
struct Place {
  int category = 0;
  int number = 0;
};
std::optional<Place> place_named(std::string_view name);

// "cakes/29    CARROT CAKE": a recipe's name and title as lists of recipes show them.
std::string recipe_entry(std::string_view name, std::string_view title);

// The parts of a recipe's name as typed. CHOICE follows the last ":" and
// FACTOR the last "*", each only where it is one word (no blank in it), so a
// title with a colon ("Scones: the best") is a NAME whole; blanks around the
// "*" are taken ("carrot cake * 2").
struct RecipeName {
  bool mine = false;  // "mine/" stood before NAME
  std::string name;   // NAME in lower case, blanks closed up; after "mine/" where it stood
  std::optional<std::string> choice;
  std::optional<std::string> factor;  // as typed
};

RecipeName read_recipe_name(std::string_view typed);

// The names a command's words make, for the commands that take several. A
// word "*", or one that begins or ends with "*", is joined with its
// neighbour into one FACTOR ("cake" "*" "2" is "cake*2"). Then, left to
// right, the longest run of two words or more that names exactly one recipe
// is one name, where some word of it alone names nothing; where each word of
// it names something alone, the words are read both ways and `both_ways`
// holds the run. Any other word is a name alone.
struct GroupedNames {
  std::vector<std::string> names;
  std::optional<std::string> both_ways;
};

struct NameLookups {
  std::function<bool(std::string_view)> names_something;  // a recipe, or a category where taken
  std::function<bool(std::string_view)> names_one_recipe;
};

GroupedNames grouped_names(std::span<const std::string_view> words, const NameLookups& lookups);

// The text in lower case, with no blanks at its ends and one between words,
// as names are compared.
std::string folded_name(std::string_view text);

// The whole number the text is, or nothing.
std::optional<int> whole_number(std::string_view text);

}  // namespace shelf
