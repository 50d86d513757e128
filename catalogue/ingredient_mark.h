// The ingredient mark of a recipe file's body line: which part of the line's
// text names ingredients. "+" takes the whole text, "+N" the text before column
// N and the text from column N on, "+<N" only the text before column N, "+>N"
// only the text from column N on. Columns count on the screen and paper line,
// so a line that starts at column 29 has its first character at column 29.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

enum class MarkKind { none, whole, both_parts, before_column, from_column };

struct IngredientMark {
  MarkKind kind = MarkKind::none;
  int column = 0;  // the N of "+N", "+<N" and "+>N"
};

// Reads a mark ("", "+", "+34", "+<34", "+>34"); nothing when it is none of these.
std::optional<IngredientMark> read_ingredient_mark(std::string_view mark);

struct MarkedIngredients {
  std::vector<std::string> ingredients;  // in the order they stand on the line
  std::string fault;                     // the rule the mark breaks, empty when none
};

// The ingredients that the mark takes from a line whose text begins at `text_column`.
MarkedIngredients marked_ingredients(std::string_view text, int text_column, IngredientMark mark);

// A part of a line as an ingredient: without the blanks around it, without
// the dot leader that runs from it to the ingredient beside it
// ("1 cup Sugar ........" is "1 cup Sugar"), and without the full stop or
// comma that closes a sentence or a list around it ("1 tesp. Lemon Juice.").
std::string ingredient_text(std::string_view part);

}  // namespace catalogue
