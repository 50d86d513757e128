// The recipe screen, the menu heading and the recipe menus' selection loop.
#include "catalogue/recipe_screen.h"

#include <string>

#include "kit/console/menu_selection.h"

namespace catalogue {

// Draws a recipe or a menu heading on the console and runs the loop that leads from a category's
// menu to its recipes and back. Each screen is cleared first, then written from the top down, so
// the order of the calls is the layout.
void show_recipe(kit::Console& console, const Recipe& recipe) {
  console.clear_screen();
  console.put_line_at(recipe.title_column, recipe.title);
  console.put_line_at(recipe.title_column, std::string(recipe.underline_length, '*'));
  for (const RecipeLine& line : recipe.lines) {
    if (!line.on_screen()) continue;
    // Column 1 needs no move, as each finished line leaves the cursor there.
    if (line.column != 1) console.move_to_column(line.column);
    console.put_line(line.text);
  }
  console.put_line("");
  console.put_line("Press a key to continue...");
  console.wait_key();
}

void show_menu_heading(kit::Console& console, const Category& category) {
  console.clear_screen();
  console.put_line_at(category.heading_column, category.heading);
  console.put_line_at(category.heading_column, std::string(category.heading.size(), '*'));
  if (category.menu_gap == MenuGap::yes) console.put_line("");
}

void run_recipe_menu(kit::Console& console, const Category& category,
                     const std::function<void()>& draw_menu) {
  for (;;) {
    draw_menu();
    const float selection =
        kit::read_selection(console, "Make a selection and press ENTER to see recipe",
                            category.return_entry(), kit::BeforeEachPrompt::nothing);
    const int entry = kit::whole_entry(selection);
    // Tested before the lookup, because the return entry stands for no recipe.
    if (entry == category.return_entry()) return;
    // A fraction arrives here as 0, which is no recipe number, so it is turned into 1.
    show_recipe(console, category.recipe(entry == 0 ? 1 : entry));
  }
}

}  // namespace catalogue
