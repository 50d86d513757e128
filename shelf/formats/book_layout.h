// A recipe of the user's own laid out in the book's form: its title in
// capitals, its ingredients one a line (one too long for a line goes on in the
// lines under it, indented two blanks), an empty line, and its method wrapped
// into lines of at most 76 columns, each step from a new line, each section
// after an empty line under its heading (marked as a heading); then what it
// makes ("Makes 24."), where the recipe says and the method does not; a line
// that counts eggs, yolks or whites keeps its counts whole when scaled. Unit
// abbreviations are the book's ("1 tsp. Salt" is "1 tesp. Salt", "tbsp." is
// "tblsp."). The texts may hold any Unicode: widths are display columns
// (shelf/formats/wrapping.h), control characters are shown
// (shelf/formats/shown_text.h), and for an ASCII output the texts are first
// written as the book writes them (shelf/formats/ascii_folding.h).
#pragma once

#include <string>
#include <vector>

#include "shelf/formats/output_charset.h"
#include "shelf/library/own_recipe.h"

namespace shelf {

struct BookLine {
  std::string text;           // at most 76 columns of printable text; empty is an empty line
  bool ingredient = false;    // the line names an ingredient, or goes on with one
  bool continued = false;     // an ingredient's line after its first, which it goes on from
  bool heading = false;       // the line heads a part of the method (a section's name)
  bool whole_counts = false;  // an ingredient's first line, where it counts eggs, yolks or whites
};

struct BookRecipe {
  std::string title;  // at most 76 columns
  int title_column = 1;
  std::string yield;  // the yield as a count ("6 ramekins") where the recipe gives one so
  std::vector<BookLine> lines;
};

BookRecipe book_layout(const OwnRecipe& recipe, Charset charset = Charset::utf8);

// The title an own recipe of that name has in the book's form: in capitals,
// as much of it as one line takes.
std::string book_title(std::string_view name, Charset charset = Charset::utf8);

// The text with the book's unit abbreviations in place of "tsp." and "tbsp."
// (with or without the stop, in any case) where they stand as words.
std::string book_units(std::string_view text);

// The text in capitals: every letter that has a capital (accented Latin,
// Greek, Cyrillic ...), as Unicode's simple case mapping gives it.
std::string capitals(std::string_view utf8);

// The column that sets a title near the middle of the 80-column screen: 40
// less half its width, a half counted whole, and never left of column 1.
int centred_column(std::size_t title_width);

}  // namespace shelf
