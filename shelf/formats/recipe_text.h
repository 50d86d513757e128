// A recipe as plain text, the way it goes to paper: its title, its underline
// and its lines for paper at their columns, each ended by a line feed, with no
// blanks at the line ends.
#pragma once

#include <string>

#include "catalogue/catalogue.h"

namespace shelf {

std::string recipe_text(const catalogue::Recipe& recipe);

}  // namespace shelf
