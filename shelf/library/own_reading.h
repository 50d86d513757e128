// Reading only what a command needs of the own file, so that a large
// collection is read about as fast as the file itself: the recipes are found
// by their "recipe N: TITLE" lines, the recipes that are wanted are read on
// their own, with the file's header before them, and the recipes a search can
// find are those whose lines hold the start of every word, in any case, read
// on those lines alone. Nothing is kept beside the file: each command reads it
// afresh.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/ingredients.h"

namespace shelf {

struct OwnBlocks {
  std::string_view header;                // the lines before the first recipe
  std::vector<std::string_view> recipes;  // each recipe's lines, from its "recipe N:" line
};

// The file parted at the lines that begin a recipe, its "recipe N: TITLE"
// lines as the reader takes them.
OwnBlocks own_blocks(std::string_view contents);

// The words of a recipe's "recipe N: TITLE" line after the ": ".
std::string_view block_title(std::string_view block);

// Whether a title is one the own file may have: printable ASCII, 1 to 76 characters.
bool is_own_title(std::string_view title);

// A recipe's titles as a search of its text reads them, views of its block.
struct RecipeText {
  std::string_view menu_title;
  std::string_view title;
};

// The lines a search reads of a recipe, views of its block: each line's text,
// column and medium, and where their ingredient marks are read, the
// ingredients each names.
struct SearchedLines {
  bool marks = false;  // whether the ingredient marks are read
  std::vector<catalogue::RecipeLine> lines;
  std::vector<catalogue::MarkedIngredient> ingredients;  // the lines', one after another
  std::vector<std::size_t> ingredient_counts;            // how many each line names

  void clear();
  // Each line's ingredients, spans of `ingredients`.
  std::vector<catalogue::LineIngredients> by_line() const;
};

// The recipe as a search reads it: its titles, and the body lines that the
// places (offsets in the block, in order) stand on, added to `read` in order.
// A search can find a word only on a line that holds the word's start, so it
// reads no other. Each line read has its marker read and its text checked as
// the reader checks it (printable ASCII within 76 columns), the titles too,
// and its ingredient mark where `read.marks` asks for it; the lines not read,
// and the marks not asked for, are left to the commands that read them.
// Nothing when a line read breaks one of these rules or is not a body line or
// a recipe's setting, so that the whole file's reading can tell what is wrong.
std::optional<RecipeText> recipe_text(std::string_view block, std::span<const std::size_t> places,
                                      SearchedLines& read);

// The medium of a body line's marker ('b', 's' or 'p').
catalogue::Media line_media(char media);

// A file of the header and the recipes of the indices, numbered 1, 2, 3 ...
// in that order, for the reader.
std::string recipes_file(const OwnBlocks& blocks, const std::vector<std::size_t>& indices);

struct Holding {
  std::vector<std::size_t> recipes;  // the indices of those whose lines hold every part, in order
  std::vector<std::size_t> places;   // where the file holds one of the parts, in order
};

// The recipes whose lines hold every one of `parts` (lower case) in any case.
Holding blocks_holding(std::string_view contents, const OwnBlocks& blocks,
                       const std::vector<std::string>& parts);

// The places where `text` holds `lower` (in lower case) in any case, in order.
std::vector<std::size_t> places_in_any_case(std::string_view text, std::string_view lower);

// The part of a search word that each of its forms begins with: "cherr" of
// "cherry" (for "cherries"), the word itself otherwise.
std::string common_start(const std::string& word);

}  // namespace shelf
