// Wrapping a paragraph into lines of at most a given width, as the book's
// method lines are wrapped by hand: at the blanks between words, a word too
// long for a line cut where the line is full.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shelf {

// The paragraph's lines, none longer than `width` (at least 1) and none with
// a blank at either end; the words are the paragraph's, parted by one blank.
std::vector<std::string> wrapped(std::string_view paragraph, std::size_t width);

}  // namespace shelf
