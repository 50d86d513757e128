// What goes onto the pages, made from the book: the pieces of each recipe
// (its title, what it makes, its ingredients in one or two columns, its
// sections' names and steps), of the contents and of the index, each laid out
// in its style and width, with what it links to and what marks it.
#pragma once

#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "typeset/book.h"
#include "typeset/flow.h"
#include "typeset/setter.h"

namespace typeset {

// The width of the body of a page, and of a column of two.
struct Measure {
  double width = 0;
  double column_width() const { return (width - kGutter) / 2; }
  static constexpr double kGutter = 18;
};

// A layout, or the lines `first` to `first + count` of it, set `x` points
// right of the body's left edge.
struct Column {
  PangoLayout* layout = nullptr;
  double x = 0;
  int first = 0;
  int count = -1;  // -1 for all of them
};

// A recipe's title in capitals in another's text: the bytes of the first column's layout.
struct Link {
  int begin = 0;
  int end = 0;
  std::string to;  // the recipe's name
};

struct SetPiece {
  std::vector<Column> columns;
  std::string anchor;   // a destination at its top ("cakes/29"), or empty
  std::string link_to;  // the whole piece links there, or empty
  std::string page_of;  // the page number of this recipe is set at its right
  std::vector<Link> links;
};

// The pieces of a run with their sizes, as the flow takes them.
struct SetRun {
  Run run;
  std::vector<SetPiece> pieces;
  SetPiece continuation;
  std::size_t part = 0;  // the book's part it belongs to
};

std::vector<SetRun> recipe_runs(const Book& book, Setter& setter, const Measure& measure,
                                double page_height);
std::vector<SetRun> contents_runs(const Book& book, Setter& setter, const Measure& measure);
std::vector<SetRun> index_runs(const Book& book, Setter& setter, const Measure& measure);

// Where the page number of an entry goes: its width at the right.
inline constexpr double kNumberWidth = 36;

}  // namespace typeset
