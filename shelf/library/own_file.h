// The text of the user's own recipe file, a recipe file of the book's format
// (catalogue/recipes/FORMAT.md) for category 7, "My Recipes": a header, then
// one block of lines a recipe, from its "recipe N: TITLE" line to the next.
// The blocks are kept as the file has them, comments and marks included, so
// that adding or removing a recipe changes nothing else; only the numbers are
// written afresh, 1, 2, 3 ... in the file's order, so that they close up
// after a recipe is taken out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/recipe_file.h"
#include "shelf/formats/book_layout.h"

namespace shelf {

struct OwnFileText {
  std::string header;                // the lines before the first recipe
  std::vector<std::string> recipes;  // each recipe's lines, each ended by a line feed
};

// The file of a collection that has no recipe yet.
OwnFileText empty_own_file();

// The file's text parted into its header and recipes, by the lines the
// reader found the recipes on; `parsed` is the reader's result for `contents`.
OwnFileText split_own_file(std::string_view contents, const catalogue::FileCategory& parsed);

// The file's text, its recipes numbered in order from 1.
std::string own_file_contents(const OwnFileText& file);

// A recipe as a block of the file: its "recipe N: TITLE" line (numbered when
// the file is written), its title column, its yield where it has one, and its
// lines, the ingredients and headings marked.
std::string recipe_block(const BookRecipe& recipe);

// Reads and checks the own file's text with the rules of the user's own recipes.
catalogue::ParsedFile parse_own_file(std::string_view file_name, std::string_view contents);

}  // namespace shelf
