// What a command reads recipes through: the book, and the user's own recipes
// as the store keeps them (OwnRecipe) and laid out in the book's form, with
// the lookups of names and collections over both. A command is handed one
// Library; a command of the book alone (list pies, show cakes/29) never opens
// the store, and of the own recipes each reads only what it needs: their
// count, their numbers and names, or the recipes it names, each read from the
// store and laid out alone the first time it is asked for; only what takes
// them all (print mine, export mine) reads and lays out them all. Each read is
// kept for the rest of the command. Where there is no store, there are no own
// recipes. What the store cannot do is thrown as a StoreFault
// (shelf/library/own_store.h).
//
// The names: CATEGORY/NUMBER names that recipe; an exact title of the book
// names the book's recipe (an own recipe of the same title does not make it
// ambiguous); then an exact title of an own recipe; then a title's start
// that one recipe alone has, of the book or the own. After "mine/", a number
// or a title names the own recipes alone ("mine/3", "mine/carrot cake").
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/ingredients.h"
#include "catalogue/recipe_file.h"
#include "shelf/library/names.h"
#include "shelf/library/own_recipe.h"
#include "shelf/library/own_store.h"

namespace shelf {

class OwnCollection;
struct BookRecipe;

// The own recipe laid out in the book's form, as show and print give it.
BookRecipe book_form(const OwnRecipe& recipe);

class Library {
 public:
  // The book, and the own recipes of this user's store.
  Library();
  // The book, and these own recipes in place of a store's (numbered, in
  // rising order), as tests and tools give them; none for the book alone.
  explicit Library(std::vector<OwnRecipe> own);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // Whether the user has a store of own recipes (empty or not).
  bool has_own_store() const;
  // The own recipes as kept, by number.
  const std::vector<OwnRecipe>& own_recipes() const;
  // The own recipe mine/N as kept; null when there is none.
  const OwnRecipe* own_recipe(int number) const;

  // The collection of number 1 to 7; 7 is the own recipes, laid out.
  const catalogue::Category& collection(int number) const;
  // Its name ("Cakes", "My Recipes"), its count of recipes, and the number
  // and menu title of each, which read no more of the own recipes.
  std::string_view collection_name(int number) const;
  int recipe_count(int category) const;
  struct MenuEntry {
    int number = 0;
    std::string menu_title;
  };
  std::vector<MenuEntry> menu_of(int category) const;
  // What the recipe's marks say (its ingredients, headings and yield).
  const catalogue::RecipeMarks& recipe_marks(const RecipeRef& ref) const;
  // Every recipe of the collection in order; of all the book's in order and
  // then the own recipes.
  std::vector<RecipeRef> recipes_of(int category) const;
  std::vector<RecipeRef> all_recipes() const;
  // The recipes a name can mean: none when it names no recipe, one when it
  // names one, several when it is ambiguous. CHOICE and FACTOR are not looked at.
  std::vector<RecipeRef> recipes_named(const RecipeName& name) const;
  std::vector<RecipeRef> recipes_named(std::string_view typed) const;

  // The store as the own recipes are read from it: null where there is none
  // (or the library was given its own recipes).
  OwnStore* store_for_reading() const;
  // The store opened for changes (made where there is none), the same for
  // the rest of the command; the own recipes read before it stay as they were read.
  OwnStore& store_for_change();

 private:
  struct Own;
  struct OwnEntry;
  Own& own() const;
  // All the own recipes, read and laid out.
  const Own& all_own() const;
  // The own recipe mine/N as read and laid out; none where there is none.
  OwnEntry own_entry(int number) const;
  const std::vector<KeptRecipe>& own_names() const;
  std::vector<RecipeRef> book_named(const std::string& name, bool exact) const;
  std::vector<RecipeRef> own_named(const std::string& name, bool exact) const;

  mutable std::unique_ptr<Own> own_;
  mutable std::unique_ptr<OwnStore> store_;
  mutable bool store_changes_ = false;  // store_ was opened for changes
  bool from_store_ = true;
};

// The book alone, with no own recipes, for tools and tests.
const Library& the_book();

}  // namespace shelf
