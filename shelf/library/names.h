// The names a user gives categories and recipes on the command line. A
// category is its number 1 to 6 or one of its words ("cookies", "Biscuts"),
// and the user's own recipes are the collection 7, "mine"; a
// recipe is CATEGORY/NUMBER ("cakes/29"), or its title or menu words in any
// case: an exact match wins, then a unique start of one, else the name is
// ambiguous. Two recipes share a title, so a title can name both.
#pragma once

#include <optional>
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

// The recipes a name can mean: none when it names no recipe, one when it names
// one, several when it is ambiguous.
std::vector<RecipeRef> recipes_named(std::string_view name);

// Every recipe of the category in menu order, or of all categories in order
// and then the user's own recipes.
std::vector<RecipeRef> recipes_of(int category);
std::vector<RecipeRef> all_recipes();

}  // namespace shelf
