// The exit screen's fixed texts; the four sign-off lines are build settings.
#include "torven/exit_screen.h"

#include "kit/program/program.h"
#include "torven/sign_off.h"

namespace torven {

// Clears the console, writes the closing text from top to bottom and ends the program, so the
// title screen's endless loop is left through here.
void show_exit_screen(kit::Console& console) {
  console.clear_screen();
  // Columns count from 1: 10 leaves nine blanks before the text.
  console.put_line_at(10, "Thank You for trying the OVENCRAFTWORKS.");
  console.put_line("");
  console.put_line("The OVENCRAFTWORKS is free to copy, share and change, for use in the home");
  console.put_line("or anywhere else, under the MIT licence that comes with it. ");
  console.put_line("We hope you enjoy these recipes.If you find the collection useful,Then pass");
  console.put_line("it on to a friend who bakes.Every recipe here took years of gathering,");
  console.put_line("researching,proof baking and tasting in our own kitchen before it was kept.");
  console.put_line("");
  console.put_line_at(40, "Thank You");
  console.put_line("");
  for (const char* line : kSignOff) console.put_line_at(40, line);
  // This has to stay last and must not come back, since the function is declared [[noreturn]].
  kit::end_program();
}

}  // namespace torven
