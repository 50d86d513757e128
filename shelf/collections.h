// The seven collections the commands cover: the book's six categories and the
// user's own recipes, "My Recipes" (named "mine", its recipes "mine/N"). The
// own recipes are read from their file by the command that needs them, once,
// before it looks anything up; until then, and where there is no file, the
// collection is empty.
#pragma once

#include <span>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/ingredients.h"
#include "shelf/names.h"

namespace shelf {

// Reads the own recipes for this run. Returns kDone, or the status of the
// refusal it wrote (a file that cannot be read, or breaks a rule).
int load_own_recipes();

// Whether the own file exists (after load_own_recipes).
bool own_file_exists();

// The collection of number 1 to 7; 7 is the own recipes.
const catalogue::Category& collection(int number);

// What the recipe's marks say (its ingredients, headings and yield), of the
// book's recipes or the user's own.
const catalogue::RecipeMarks& recipe_marks(const RecipeRef& ref);

}  // namespace shelf
