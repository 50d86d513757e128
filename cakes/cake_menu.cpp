// The cake menu: row 3 + k holds entry k on the left, filled to 38 characters,
// and entry k + 16 on the right; entry 33 stands alone in the right column.
#include "cakes/cake_menu.h"

#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/recipe_screen.h"
#include "kit/console/menu_selection.h"
#include "kit/program/program.h"

namespace cakes {

namespace {

constexpr int kCakeCategory = 5;
constexpr int kRowsOfEntries = 16;
constexpr std::size_t kLeftColumnWidth = 38;

void draw_cake_menu(kit::Console& console, const catalogue::Category& cakes) {
  catalogue::show_menu_heading(console, cakes);
  for (int k = 1; k <= kRowsOfEntries; ++k) {
    std::string row = kit::numbered_entry(k, cakes.recipe(k).menu_title);
    row.resize(kLeftColumnWidth, ' ');
    row += kit::numbered_entry(k + kRowsOfEntries, cakes.recipe(k + kRowsOfEntries).menu_title);
    console.put_line(row);
  }
  console.put_line(std::string(kLeftColumnWidth, ' ') +
                   kit::numbered_entry(cakes.return_entry(), "Return To Main Menu"));
  console.put_line("");
}

}  // namespace

void show_cake_menu(kit::Console& console) {
  const catalogue::Category& cakes = catalogue::the_catalogue().category(kCakeCategory);
  catalogue::run_recipe_menu(console, cakes, [&] { draw_cake_menu(console, cakes); });
  kit::show_loading_notice(console);
  kit::hand_over("TORVEN");
}

}  // namespace cakes
