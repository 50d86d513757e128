// The title screen and its selection loop. Entries 1-4 and 6 open a category
// menu, which comes back here through its return entry; 5 and 7 hand over to
// the cake browser and the print program; 8, and any fraction, end the suite on
// the exit screen.
#include "torven/title_screen.h"

#include <string>

#include "kit/console/menu_selection.h"
#include "kit/program/program.h"
#include "torven/category_menu.h"
#include "torven/exit_screen.h"

namespace torven {

namespace {

constexpr const char* kEntries[] = {
    "1) Snacks (Brownies and Pastries)",
    "2) Fudge and Candy",
    "3) Muffins and Biscuts",
    "4) Cookies",
    "5) Cakes and Frosting",
    "6) Pies",
    "7) Print a Category Of Recipes",
    "8) Exit Program",
};

void draw_title_screen(kit::Console& console) {
  console.clear_screen();
  for (int i = 0; i < 3; ++i) console.put_line("");
  console.put_line_at(30, " OVENCRAFTWORKS ");
  console.put_line_at(15, std::string(46, '*'));
  console.put_line("");
  console.put_line("The Ovencraftworks is 99 Home Made Baked Goods,made from scratch,that");
  console.put_line("are very quick and easy to prepare.");
  console.put_line("The goodies are divided into categories which are as follows:");
  console.put_line("");
  for (const char* entry : kEntries) console.put_line_at(10, entry);
}

}  // namespace

void run_title_screen(kit::Console& console) {
  for (;;) {
    draw_title_screen(console);
    const float selection =
        kit::read_selection(console, "To view a recipe make a selection and press ENTER", 8,
                            kit::BeforeEachPrompt::two_empty_lines);
    switch (kit::whole_entry(selection)) {
      case 1:
      case 2:
      case 3:
      case 4:
      case 6:
        run_category_menu(console, kit::whole_entry(selection));
        break;  // the menu's return entry: the title screen anew
      case 5:
        kit::show_loading_notice(console);
        kit::hand_over("RIDAR");
      case 7:
        kit::show_loading_notice(console);
        kit::hand_over("QUILLET");
      default:
        show_exit_screen(console);  // 8, or a fraction between 1 and 8
    }
  }
}

}  // namespace torven
