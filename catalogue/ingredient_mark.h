// The ingredient mark of a recipe file's body line: which parts of the line's
// text name ingredients. "+" takes the whole text, "+N" the text before column
// N and the text from column N on. Otherwise the mark is one or more parts one
// after another, each "<M" (from the line's start up to column M, first only),
// ">N" (from column N to the end, last only) or ">N<M" (from column N up to
// column M): "+<34", "+>9<30", "+<20>41<58", "+<13>14<26>27".
// Columns count on the screen and paper line, so a line that starts at column
// 29 has its first character at column 29.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// A part of the line that is one ingredient: from column `from` up to, not
// including, column `to`; 0 for the line's start or end.
struct MarkedPart {
  int from = 0;
  int to = 0;
};

struct IngredientMark {
  std::vector<MarkedPart> parts;  // none when the line names no ingredient
};

// Reads a mark ("", "+", "+34", "+<34", "+>34", "+>9<30", "+<20>41<58");
// nothing when it is none of these.
std::optional<IngredientMark> read_ingredient_mark(std::string_view mark);

// One ingredient of a line and where it stands: the column of its first character.
struct PlacedIngredient {
  std::string_view text;  // a part of the line's text
  int column = 0;
  bool operator==(const PlacedIngredient&) const = default;
};

struct MarkedIngredients {
  std::vector<PlacedIngredient> ingredients;  // in the order they stand on the line
  std::string fault;                          // the rule the mark breaks, empty when none
};

// The ingredients that the mark takes from a line whose text begins at `text_column`.
MarkedIngredients marked_ingredients(std::string_view text, int text_column,
                                     const IngredientMark& mark);

// A part of a line as an ingredient: without the blanks around it, without
// the dot leader that runs from it to the ingredient beside it
// ("1 cup Sugar ........" is "1 cup Sugar"), and without the full stop or
// comma that closes a sentence or a list around it ("1 tesp. Lemon Juice.").
std::string_view ingredient_text(std::string_view part);

}  // namespace catalogue
