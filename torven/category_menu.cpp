// A category menu: heading, asterisks, the numbered entries, and the selection
// loop. A recipe's screen comes back to the menu drawn anew; a fraction shows
// the first recipe.
#include "torven/category_menu.h"

#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/recipe_screen.h"
#include "kit/console/menu_selection.h"

namespace torven {

namespace {

void draw_category_menu(kit::Console& console, const catalogue::Category& category) {
  catalogue::show_menu_heading(console, category);
  for (int n = 1; n <= category.recipe_count(); ++n) {
    console.put_line(kit::numbered_entry(n, category.recipe(n).menu_title));
  }
  console.put_line(kit::numbered_entry(category.return_entry(), "Return To Main Menu"));
  console.put_line("");
}

}  // namespace

void run_category_menu(kit::Console& console, int category_number) {
  const catalogue::Category& category = catalogue::the_catalogue().category(category_number);
  catalogue::run_recipe_menu(console, category, [&] { draw_category_menu(console, category); });
}

}  // namespace torven
