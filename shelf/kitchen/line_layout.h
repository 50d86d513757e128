// Laying a recipe line out again after parts of it were rewritten (a scaled
// ingredient), as the book lays its lines out: what stands at a column of
// its own, after two blanks or more or after a dot leader (the second
// column of two-column lines, the item after "........"), stays at that
// column; where the text before it has grown into it, the line is cut there
// and it goes on the next line at the same column. A line that would pass 76
// characters is wrapped at a blank, going on at the column of the part it
// wraps. Nothing else moves.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shelf {

// A part of the line's text to rewrite: `length` characters from index `at`.
struct Rewrite {
  std::size_t at = 0;
  std::size_t length = 0;
  std::string by;
};

// The line as it reads with the rewrites (in order, none overlapping), as one
// line or more, each to stand at the line's `column` (counted from 1).
std::vector<std::string> laid_out(std::string_view text, int column,
                                  std::span<const Rewrite> rewrites);

}  // namespace shelf
