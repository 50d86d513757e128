// The printed category run shared by the two print programs: one line on the
// screen saying what is being printed, and on paper the category's heading and
// asterisks at the heading column, three empty lines, then every recipe in menu
// order under its title and underline at column 1, with its lines for paper and
// one empty line between two recipes. Nothing follows the last line.
#pragma once

#include <functional>
#include <string_view>

#include "catalogue/catalogue.h"
#include "kit/console/console.h"
#include "kit/printer/printer.h"

namespace catalogue {

// The line the screen shows while a category is printed, alone on row 5.
struct PrintingLine {
  int column = 1;
  std::string_view text;  // "Printing Snacks"
};

// Hands over the recipe's lines as they go to paper, in order: its title and
// underline at column 1, then its lines for paper at their columns. The print
// run sends them so, and the plain text of a recipe is made of them.
using PaperLineTaker = std::function<void(int column, std::string_view text)>;
void for_each_paper_line(const Recipe& recipe, const PaperLineTaker& take);

// The whole category on paper; returns when its last line has been sent.
void print_category(kit::PrinterPort& printer, const Category& category);

// The category on paper as one run: a spooled job is named after the category
// ("Ovencraftworks: Cookies" for the name "Cookies"), and the run is ended, so
// that the job is printed at once. The print menus and the print command both
// print so.
void print_named_run(kit::PrinterPort& printer, const Category& category);

// One recipe on paper as it stands in its category's printout (its title,
// underline and lines for paper, nothing before or after), as one run named
// after its title ("Ovencraftworks: CARROT CAKE"). The print command prints so.
void print_named_recipe(kit::PrinterPort& printer, const Recipe& recipe);

// A print run: the printing line on a cleared screen, then the named run. The
// cursor is left on row 6.
void print_run(kit::Console& console, kit::PrinterPort& printer, const Category& category,
               const PrintingLine& printing_line);

// The fault handler of a print program's printer: the fatal error screen with
// the fault's message, which ends the program.
kit::PrinterFaultHandler end_program_on_fault();

}  // namespace catalogue
