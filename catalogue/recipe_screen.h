// The recipe screen shared by the main menu program and the cake browser: the
// title and its asterisks at the recipe's title column, the lines for the
// screen, an empty line, "Press a key to continue..." and the wait for a key.
#pragma once

#include "catalogue/catalogue.h"
#include "kit/console.h"

namespace catalogue {

void show_recipe(kit::Console& console, const Recipe& recipe);

}  // namespace catalogue
