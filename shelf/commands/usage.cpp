// The usage text as one block, so that it reads here as it reads on the
// terminal; the version comes from the build.
#include "shelf/commands/usage.h"

namespace shelf {

namespace {

constexpr std::string_view kUsage = R"(Usage: ovencraftworks [-h | --help | --version]
       ovencraftworks [--] COMMAND [WORD...]

Starts Ovencraftworks, a home recipe collection of 92 recipes for home-made
baked goods in six categories, at its title screen: browse the recipes on
numbered menus (type a number and ENTER) and print a whole category. Leave
with "8) Exit Program". Needs a terminal of at least 80 columns and 24 rows.

Commands, for the recipes outside the screens:
  list [CATEGORY]      the six categories, or a category's recipes as
                       numbered on its menu
  search [--ingredients] WORD...
                       the recipes whose title or text (or, with
                       --ingredients, whose ingredients) hold every word
                       (any case, whole words, plurals too)
  show RECIPE [--scale FACTOR]
                       a recipe as plain text, as it goes to paper; with
                       --scale, its ingredients multiplied by FACTOR (2, 3,
                       1/2, 1.5, 3/4: a number above 0 and up to 12), eggs
                       kept whole, the pan size and the times as written
  print CATEGORY       print a category as the print menu does
  print RECIPE [--scale FACTOR]
                       print one recipe as it stands in its category's
                       printout, or scaled as show scales it (a category's
                       word names the category)
  shop RECIPE[*FACTOR]...
                       a shopping list of the recipes' ingredients, each
                       recipe scaled by its FACTOR ("carrot cake*2"), one
                       line an item: the same ingredient in cups, tblsp. and
                       tesp. (or oz. and lb.), or counted, added up in the
                       handiest unit; the rest ("Dash of Salt", "1 pkg.")
                       on lines of its own; each with the recipes it is for
  export [--format=jsonld|text] [CATEGORY]
                       the recipes as schema.org Recipe JSON-LD (the
                       default), or as plain text
  export --format=cooklang [CATEGORY] --to FOLDER
                       the recipes as Cooklang files, one a recipe, into
                       FOLDER; a file there of the same name is refused
                       and nothing is written
  import [--again] FILE...
                       add the recipes of schema.org Recipe JSON-LD files
                       (or saved web pages that hold it; - is standard
                       input) to your own recipes as mine/N, a number
                       given once; one you have already (same name and
                       ingredients) is not added again unless --again
  remove mine/N        take one of your own recipes out; the others keep
                       their numbers
  help [COMMAND]       show this text (as COMMAND --help does)

A CATEGORY is its number 1 to 6 or a word: snacks, fudge, muffins, cookies,
cakes, pies (and brownies, pastries, candy, biscuits, cake, frosting, pie);
mine (or 7) is your own recipes.
A RECIPE is CATEGORY/NUMBER (cakes/29, mine/3), or its title or menu words in
any case (carrot cake), or their start when only one recipe has it; a book's
title names the book's recipe, and mine/TITLE one of your own (mine/carrot
cake).
A command's options may stand anywhere among its words; "--" ends them, and
the words after it are taken as they are.
Exit status: 0 done; 1 a name that names nothing, a search that finds
nothing, a printer fault, a folder an export cannot write into, or a file
that cannot be imported; 2 an ambiguous name or a usage error.

Environment:
  OVENCRAFT_PRINTER          where the paper goes: unset or "cups" for the
                             default CUPS destination, "cups:NAME" for the CUPS
                             queue NAME, or a path: a printer device such as
                             /dev/usb/lp0, or a file that each printout is
                             appended to (a relative path is taken from the
                             folder ovencraftworks is started in)
  OVENCRAFT_PRINTER_TIMEOUT  seconds the printer may take to accept a
                             character (default 30)
  XDG_DATA_HOME              your own recipes are kept in its
                             ovencraftworks/recipes.sqlite3 (unset, empty or
                             relative: ~/.local/share/ovencraftworks/); a
                             my-recipes.txt there from the release before
                             is moved into it once

Options:
  -h, --help  show this text and exit
  --version   show the version and exit

See ovencraftworks(1).
)";

}  // namespace

std::string_view usage_text() {
  return kUsage;
}

std::string_view version_text() {
  return "ovencraftworks " OVENCRAFT_VERSION "\n";
}

}  // namespace shelf
