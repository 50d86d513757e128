// Recipes as Cooklang, the plain text that terminal recipe tools keep: one
// file a recipe, its title, category and yield as ">> key: value" metadata,
// its method's steps as paragraphs, each ingredient marked where the method
// names it with its amount and unit ("@Flour{2%cups}"), and each part under a
// heading a section ("== TOPPING ==", and a lone "==" where the steps of no
// part follow one). Ingredients that no step names stand
// in a paragraph of their own where the book lists them.
#pragma once

#include <string>

#include "shelf/library/names.h"

namespace shelf {

class Library;

// "cookies-01-filled-cookies.cook": the category's word, the menu number in
// two digits and the title, in lower-case ASCII with '-' for anything else.
std::string cooklang_file_name(const RecipeRef& ref);

// The recipe's Cooklang text, ended by a line feed.
std::string cooklang(const Library& library, const RecipeRef& ref);

}  // namespace shelf
