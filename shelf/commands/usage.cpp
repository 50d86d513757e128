// The usage text in blocks that read here as they read on the terminal: the
// suite's opening, one block a command, what names a category and a recipe,
// and the rest; the whole is the blocks in order, a command's own usage its
// block with the names' block when the command takes names. The version comes
// from the build.
#include "shelf/commands/usage.h"

#include <string>

namespace shelf {

namespace {

// The text starts right after the opening parenthesis, so no blank line comes first, and it ends
// with a line feed so that the first command's block starts on its own line. In this and the other
// raw strings a closing parenthesis directly followed by a double quote would end the literal
// early. The 92 recipes and six categories are plain words, not counted from the book, and have to
// be changed by hand with it.
constexpr std::string_view kOpening = R"(Usage: ovencraftworks [-h | --help | --version]
       ovencraftworks [--] COMMAND [WORD...]

Starts Ovencraftworks, a home recipe collection of 92 recipes for home-made
baked goods in six categories, at its title screen: browse the recipes on
numbered menus (type a number and ENTER) and print a whole category. Leave
with "8) Exit Program". Needs a terminal of at least 80 columns and 24 rows.

Commands, for the recipes outside the screens:
)";

// One command's entry, used in two ways: whole_usage() takes only the text, while command_usage()
// finds the entry by name and uses the flag as well.
struct CommandUsage {
  // Compared whole and with its case, so it has to be spelled exactly as the command is typed.
  std::string_view name;
  // It matters only to a single command's usage; the whole usage has the names' block once,
  // however many entries set this. It is false for remove and edit, which take just mine/N.
  bool takes_names;  // CATEGORY or RECIPE: the names' block belongs with it
  // Ends with a line feed, since the blocks are joined with nothing between them; without it the
  // next block would run on in the same line.
  std::string_view text;
};

// The order here is the order on the terminal. A command has one entry even when it has several
// forms, as export has, because command_usage() stops at the first match and would not show a
// second. Descriptions start after 23 characters: "  list [CATEGORY]" is 17 and six blanks fill
// the rest; a longer form puts its description on the next line. Keep to that column when changing
// a text, as nothing here wraps or aligns it.
constexpr CommandUsage kCommands[] = {
    {"list", true, R"(  list [CATEGORY]      the six categories, or a category's recipes as
                       numbered on its menu
)"},
    {"search", false, R"(  search [--ingredients] WORD...
                       the recipes whose title or text (or, with
                       --ingredients, whose ingredients) hold every word
                       by its stem (any case and accent: "eggs" finds
                       "1 Egg", "ice" finds "icing")
)"},
    {"show", true, R"(  show RECIPE [--scale FACTOR]
                       a recipe as plain text, as it goes to paper; with
                       --scale, its ingredients multiplied by FACTOR (2, 3,
                       1/2, 1.5, 3/4: a number above 0 and up to 12), eggs
                       kept whole, the pan size and the times as written
)"},
    {"print", true, R"(  print [-q] CATEGORY  print a category as the print menu does
  print [-q] RECIPE [--scale FACTOR]
                       print one recipe as it stands in its category's
                       printout, or scaled as show scales it (a category's
                       word names the category); says on standard error
                       what it sent where, unless -q
)"},
    {"shop", true, R"(  shop RECIPE[:CHOICE][*FACTOR]...
                       a shopping list of the recipes' ingredients, each
                       recipe scaled by its FACTOR ("carrot cake*2"), one
                       line an item: the same ingredient in cups, tblsp. and
                       tesp. (or oz. and lb.), or counted, added up in the
                       handiest unit; the rest ("Dash of Salt", "1 pkg.")
                       on lines of its own; each with the recipes it is for;
                       a recipe an ingredient names added by the share used;
                       of alternatives the CHOICE ("fruit pies:cherry"), or
                       all offered once under "Choose one:"
)"},
    {"export", true, R"(  export [--format=jsonld|text] [CATEGORY|RECIPE...]
                       the recipes as schema.org Recipe JSON-LD (the
                       default), or as plain text: every recipe, or those
                       of the categories and recipes named
  export --format=cooklang RECIPE
                       one recipe's Cooklang file on standard output
  export --format=cooklang [CATEGORY|RECIPE...] --to FOLDER [--force] [-q]
                       the recipes as Cooklang files, one a recipe, into
                       FOLDER (made when missing, but not the folders above
                       it); a file there of the same name is refused and
                       nothing is written, unless --force, which replaces
                       those files (and only them); says how many files it
                       wrote, unless -q
  export --format=html [CATEGORY|RECIPE|mine]... --to FOLDER [--force] [-q]
                       the recipes (all when none is named) as a web
                       cookbook in FOLDER, to open in a browser with no
                       network: index.html, a page for each category and
                       each recipe (with its JSON-LD, for recipe managers),
                       book.html to print them all, style.css; refused and
                       replaced as for cooklang
  export --format=pdf [CATEGORY|RECIPE|mine]... [--to FILE]
         [--paper=a4|letter] [--scale FACTOR]
                       the cookbook as a PDF (all the book when no name is
                       given): a title page, contents, each category from
                       a new page, an index, and links between them; into
                       FILE, or to standard output when that is no
                       terminal; the paper from PAPERSIZE, the locale or
                       /etc/papersize when not given, else A4; --scale
                       scales one recipe as show does
)"},
    {"import", false, R"(  import [--again] FILE...
                       add the recipes of schema.org Recipe JSON-LD files
                       (or web pages that hold it, saved or by their http
                       or https addresses; - is standard input) to your
                       own recipes as mine/N, a number given once; one you
                       have already (same name and ingredients) is not
                       added again unless --again
)"},
    {"remove", false, R"(  remove mine/N        take one of your own recipes out; the others keep
                       their numbers
)"},
    {"edit", false, R"(  edit mine/N          change one of your own recipes in your editor
                       ($VISUAL, else $EDITOR, else sensible-editor), as
                       plain text; a text that breaks a rule comes back with
                       the fault on top until it is mended, returned as it
                       was, or emptied
)"},
    {"help", false, R"(  help [COMMAND]       show this text, or only COMMAND's usage (as
                       COMMAND --help does)
)"},
};

// The line feed right after the opening parenthesis is part of the text: it gives the blank line
// that parts this block from the command's block above it, both in the whole usage and in a single
// command's.
constexpr std::string_view kNames = R"(
A CATEGORY is its number 1 to 6 or a word: snacks, fudge, muffins, cookies,
cakes, pies (and brownies, pastries, candy, biscuits, cake, frosting, pie);
mine (or 7) is your own recipes.
A RECIPE is CATEGORY/NUMBER (cakes/29, mine/3), or its title or menu words in
any case (carrot cake), or their start when only one recipe has it; a book's
title names the book's recipe, and mine/TITLE one of your own (mine/carrot
cake).
Where a command takes several names (shop, export), the words of a title
need no quotes where one of them names nothing alone (shop carrot cake
brownies/2); where the words name recipes both alone and joined, they are
refused: put a name of several words in quotes. Blanks around "*" are
taken ("carrot cake * 2").
)";

// Follows the names' block with no blank line, so the two read on as one passage. Only the whole
// usage has it: a single command's usage leaves out the exit statuses and the environment, and
// points to the manual instead. The defaults told here, such as the 30 seconds, are text only;
// changing them here changes no behaviour.
constexpr std::string_view kRest =
    R"(A command's options may stand anywhere among its words; "--" ends them, and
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

// Joins the blocks without adding anything, so every line break between them comes from the blocks
// themselves. The result ends with a line feed because kRest does, which is what usage_text()
// promises its callers.
std::string whole_usage() {
  std::string text(kOpening);
  for (const CommandUsage& command : kCommands) text += command.text;
  text += kNames;
  return text += kRest;
}

}  // namespace

std::string_view usage_text() {
  // Built at the first call and kept until the program ends. The view returned points into this
  // string, so an ordinary local would leave the caller with a view of freed memory.
  static const std::string text = whole_usage();
  return text;
}

// Returns a string of its own, unlike usage_text(), because the text is put together anew for the
// name given.
std::string command_usage(std::string_view name) {
  for (const CommandUsage& command : kCommands) {
    // No prefix or other case is matched: "print" finds its entry, while "pri" and "Print" pass
    // every entry and get the whole usage at the end.
    if (command.name != name) continue;
    std::string text = "Usage of ovencraftworks " + std::string(name) + ":\n";
    text += command.text;
    // For "print" the result is the heading, its block, the names' block and the pointer to the
    // manual; for "search" the names' block is left out.
    if (command.takes_names) text += kNames;
    // The leading line feed makes a blank line in either case, since both a command's block and
    // the names' block already end their last line.
    return text += "\nEvery command and setting: man ovencraftworks (or ovencraftworks --help).\n";
  }
  // Reached for an empty or unknown name, which is therefore no error here; a caller that wants to
  // refuse such a name has to check it first.
  return std::string(usage_text());
}

// The compiler joins the neighbouring literals into one, so OVENCRAFT_VERSION has to be defined as
// a quoted string: "1.2.0" with its quotes gives "ovencraftworks 1.2.0" and a line feed, while
// bare 1.2.0 would not compile. The view is of a literal and stays valid for the whole run.
std::string_view version_text() {
  return "ovencraftworks " OVENCRAFT_VERSION "\n";
}

}  // namespace shelf
