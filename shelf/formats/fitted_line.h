// A line of a list made to fit the terminal's 80 columns: a search result
// ("snacks/1    CHERRY BLINKS: STIR IN ...") or a recipe of a category's
// list. What follows the line's fixed start has its runs of blanks closed up
// (the book's column gaps mean nothing out of their columns), and where it is
// still too wide it is cut after a word and ends in "...". Columns are display
// columns, as the terminal shows own recipes' text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shelf {

constexpr std::size_t kListWidth = 80;

// `start` as it is, then `rest` made to fit within `width` columns in all.
std::string fitted_line(std::string_view start, std::string_view rest,
                        std::size_t width = kListWidth);

}  // namespace shelf
