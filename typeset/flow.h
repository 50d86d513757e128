// How the pieces of a book go onto its pages, by their heights alone. A run
// (a recipe) stays on one page where it fits: on the page it would begin on,
// else on the next; a run taller than a page, or one not kept whole (a
// category's entries in the contents), breaks between its pieces (never inside
// one: a step, an ingredient's row, a line), each page it goes on to opening
// with its continuation heading. A piece kept with the next never ends a
// page while the next can follow it there.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace typeset {

struct Piece {
  double height = 0;
  double space_before = 0;  // dropped at the top of a page
  bool keep_with_next = false;
};

struct Run {
  std::vector<Piece> pieces;
  bool new_page = false;   // begins a page (the first recipe of a category)
  bool keep_whole = true;  // goes whole to the next page where it does not fit this one
  Piece continuation;      // heads each page the run goes on to; height 0 for none
};

inline constexpr std::size_t kContinuation = std::numeric_limits<std::size_t>::max();

struct Placed {
  std::size_t run = 0;
  std::size_t piece = 0;  // kContinuation for the run's continuation heading
  int page = 0;           // counted from 0, the flow's first page
  double y = 0;           // the top of the piece, from the top of the page's body
};

struct Flow {
  std::vector<Placed> placed;  // in the order of the runs and their pieces
  int pages = 0;
};

// The runs set on pages whose body is `height` high.
Flow flow(const std::vector<Run>& runs, double height);

}  // namespace typeset
