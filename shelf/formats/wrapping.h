// Wrapping a paragraph into lines of at most a given width, as the book's
// method lines are wrapped by hand: at the blanks between words, a word too
// long for a line cut where the line is full. Widths are the columns a
// terminal gives the text: a wide (East Asian) character takes two, a
// combining mark none, any other character one; a word is cut between two
// characters, never inside one nor before a mark that combines with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shelf {

// The columns the UTF-8 text takes; a byte that is not UTF-8, or a control
// character, takes one.
std::size_t display_width(std::string_view utf8);

// The paragraph's lines, none wider than `width` (at least 1, and at least 2
// more than `hanging`) and none with a blank at either end but the lines after
// the first, which begin with `hanging` blanks; the words are the
// paragraph's, parted by one blank.
std::vector<std::string> wrapped(std::string_view paragraph, std::size_t width,
                                 std::size_t hanging = 0);

}  // namespace shelf
