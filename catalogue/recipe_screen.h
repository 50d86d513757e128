// The screens shared by the main menu program and the cake browser: a category
// menu's heading and selection loop, and the recipe screen (the title and its asterisks at the
// recipe's title column, the lines for the screen, an empty line, "Press a key
// to continue..." and the wait for a key).
#pragma once

#include <functional>

#include "catalogue/catalogue.h"
#include "kit/console/console.h"

namespace catalogue {

void show_recipe(kit::Console& console, const Recipe& recipe);

// Clears the screen for a category menu: the heading and its asterisks at the
// heading column, and the empty row under them where the menu has one.
void show_menu_heading(kit::Console& console, const Category& category);

// A recipe menu's selection loop: `draw_menu` draws the menu, a recipe's entry
// shows its recipe screen and then the menu anew, and a fraction shows the first
// recipe. Returns when the return entry is chosen, with the menu still standing.
void run_recipe_menu(kit::Console& console, const Category& category,
                     const std::function<void()>& draw_menu);

}  // namespace catalogue
