// The screens shared by the main menu program and the cake browser: a category
// menu's heading, and the recipe screen (the title and its asterisks at the
// recipe's title column, the lines for the screen, an empty line, "Press a key
// to continue..." and the wait for a key).
#pragma once

#include "catalogue/catalogue.h"
#include "kit/console.h"

namespace catalogue {

void show_recipe(kit::Console& console, const Recipe& recipe);

// Clears the screen for a category menu: the heading and its asterisks at the
// heading column, and the empty row under them where the menu has one.
void show_menu_heading(kit::Console& console, const Category& category);

}  // namespace catalogue
