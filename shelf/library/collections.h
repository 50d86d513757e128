// The seven collections the commands cover: the book's six categories and the
// user's own recipes, "My Recipes" (named "mine", its recipes "mine/N"). The
// own recipes are read from their file by the command that needs them, once,
// before it looks anything up, or by a search one at a time as it looks;
// until then, and where there is no file, the collection is empty.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/ingredients.h"
#include "shelf/library/names.h"

namespace shelf {

// What a command reads of the own recipes: all of them; their titles only
// (to list them); or the one of a number.
struct OwnNeed {
  enum class Kind { everything, titles, one };
  Kind kind = Kind::everything;
  int number = 0;  // for one
};

// Reads what is needed of the own recipes for this run, once. The recipes
// read on their own are checked together, with the file's header, and the
// titles of a list by the rules of a title; a fault found so is reported as a
// read of the whole file reports it, with the first fault of the file. Returns kDone, or the
// status of the refusal it wrote (a file that cannot be read, or breaks a rule).
int load_own_recipes(const OwnNeed& need = {});

// Gives `each`, in order, the own recipes that a search may find, those whose
// lines hold the start of every word (in lower case): each with its titles
// and the lines that hold such a start, and with those lines' ingredients
// when `marks` asks for them; read as a search reads them and gone when
// `each` returns, so that a search of a large file reads little of it and
// keeps none. Returns kDone, or the status of the refusal it wrote (a file
// that cannot be read, or breaks a rule).
int each_own_recipe_holding(
    const std::vector<std::string>& words, bool marks,
    const std::function<void(const RecipeRef&, std::span<const catalogue::LineIngredients>)>& each);

// Whether the own file exists, and how many recipes it holds (after load_own_recipes).
bool own_file_exists();
int own_recipe_count();

// The own recipes that were read, with their numbers, in order.
std::vector<RecipeRef> own_recipe_refs();

// The collection of number 1 to 7; 7 is the own recipes.
const catalogue::Category& collection(int number);

// What the recipe's marks say (its ingredients, headings and yield), of the
// book's recipes or the user's own.
const catalogue::RecipeMarks& recipe_marks(const RecipeRef& ref);

}  // namespace shelf
