// Each command reads its words, looks up what they name, and writes plain text
// (or JSON) to standard output; print sends a category through the same
// printer and printout as the print menu.
#include "shelf/commands.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/blanks.h"
#include "catalogue/printout.h"
#include "kit/printer/printer.h"
#include "kit/printer/printer_timeout.h"
#include "shelf/json_ld.h"
#include "shelf/names.h"
#include "shelf/output.h"
#include "shelf/recipe_text.h"
#include "shelf/search.h"

namespace shelf {

namespace {

using Words = std::span<const std::string_view>;

// The buffer holds 159 characters and the terminator; snprintf cuts a longer line there without a
// sign. Callers pass a string_view as a length and a pointer for %.*s, because its characters need
// not end in a null.
std::string formatted(const char* format, auto... values) {
  char line[160];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

// "cakes/29    CARROT CAKE", as search results and ambiguous names show a recipe.
std::string recipe_entry(const RecipeRef& ref) {
  return formatted("%-11s %.*s", ref.name().c_str(), static_cast<int>(ref.recipe->title.size()),
                   ref.recipe->title.data());
}

// Puts one space between words, so the two arguments "carrot" and "cake" give "carrot cake", the
// same as one quoted argument.
std::string joined(Words words) {
  std::string text;
  for (std::string_view word : words) text += (text.empty() ? "" : " ") + std::string(word);
  return text;
}

// The category the name means, or the refusal's status when it means none.
struct NamedCategory {
  // A number of 0 goes with a refusal, so callers test refused before they use number.
  int number = 0;
  int refused = kDone;
};

NamedCategory named_category(std::string_view name) {
  if (const auto number = category_named(name)) return {*number, kDone};
  return {0, refuse(kNotFound, "no category is called " + shown(name) +
                                   " (the categories are 1 to 6; see ovencraftworks list)")};
}

// Refuses the first word that looks like an option, for a command that takes none.
int refuse_options(Words words) {
  // The test is the first character alone, so a lone "-" is refused too, and so is a recipe or
  // category name that begins with one.
  for (std::string_view word : words) {
    if (word.starts_with("-")) return refuse_usage("unknown option " + shown(word));
  }
  return kDone;
}

int list(Words words) {
  if (words.size() > 1) return refuse_usage("list takes at most one category");
  if (const int refused = refuse_options(words); refused != kDone) return refused;
  // The lines are gathered first and written at the end, so a refusal part way leaves standard
  // output empty.
  std::string text;
  if (words.empty()) {
    for (const catalogue::Category& c : catalogue::the_catalogue().categories) {
      const CategoryName& name = category_name(c.number);
      // In %-8.*s the precision limits how much is read and the 8 pads the column; a longer name
      // is not cut but pushes the rest of its row to the right.
      text += formatted("%d  %-8.*s %-21.*s %2d recipes\n", c.number,
                        static_cast<int>(name.word.size()), name.word.data(),
                        static_cast<int>(c.name.size()), c.name.data(), c.recipe_count());
    }
  } else {
    const NamedCategory category = named_category(words[0]);
    if (category.refused != kDone) return category.refused;
    for (const RecipeRef& ref : recipes_of(category.number)) {
      text += formatted("%2d) %.*s\n", ref.number, static_cast<int>(ref.recipe->menu_title.size()),
                        ref.recipe->menu_title.data());
    }
  }
  write_out(text);
  return kDone;
}

int search_command(Words given) {
  SearchIn where = SearchIn::title_and_text;
  std::vector<std::string_view> words;
  // --ingredients is taken out wherever it stands, before refuse_options runs, which would
  // otherwise refuse it. Given alone it leaves no words, and the search is refused.
  for (std::string_view word : given) {
    if (word == "--ingredients") {
      where = SearchIn::ingredients;
    } else {
      words.push_back(word);
    }
  }
  if (words.empty()) return refuse_usage("search needs at least one word");
  if (const int refused = refuse_options(words); refused != kDone) return refused;
  std::vector<std::string> wanted;
  for (std::string_view word : words) {
    // One argument can yield several search words, and all of them go into wanted. One that yields
    // none is refused, not skipped, so the search never runs on less than was typed.
    const auto found = words_of(word);
    if (found.empty()) {
      return refuse_usage("the search word " + shown(word) + " has no letter or digit");
    }
    wanted.insert(wanted.end(), found.begin(), found.end());
  }
  std::string text;
  for (const Found& found : search(wanted, where)) {
    text += recipe_entry(found.recipe) + ": " +
            std::string(catalogue::without_outer_blanks(found.line)) + "\n";
  }
  write_out(text);
  // No match is not a refusal: nothing is written, and only the exit status tells.
  return text.empty() ? kNotFound : kDone;
}

// The one recipe the words name, or the refusal's status.
struct NamedRecipe {
  // Set only when exactly one recipe matched; otherwise it is empty and refused holds the status
  // of a message already written.
  std::optional<RecipeRef> recipe;
  int refused = kDone;
};

NamedRecipe named_recipe(Words words) {
  const std::string name = joined(words);
  const auto found = recipes_named(name);
  if (found.size() == 1) return {found[0], kDone};
  if (found.empty()) {
    return {{},
            refuse(kNotFound,
                   "no recipe is called " + shown(name) + " (see ovencraftworks list CATEGORY)")};
  }
  // The candidates are listed with their category and number, so that the user can tell recipes of
  // like titles apart.
  std::vector<std::string> candidates;
  for (const RecipeRef& ref : found) candidates.push_back(recipe_entry(ref));
  return {{}, refuse(kAmbiguous, shown(name) + " names more than one recipe:", candidates)};
}

int show(Words words) {
  if (words.empty()) return refuse_usage("show needs a recipe");
  if (const int refused = refuse_options(words); refused != kDone) return refused;
  const NamedRecipe named = named_recipe(words);
  if (!named.recipe) return named.refused;
  write_out(recipe_text(*named.recipe->recipe));
  return kDone;
}

// Carries the fault from the port's handler out to the catch in print, where it becomes a message
// and an exit status.
struct PrinterFailed {
  kit::PrinterFault fault;
};

int print(Words words) {
  if (words.size() != 1) return refuse_usage("print takes one category");
  if (const int refused = refuse_options(words); refused != kDone) return refused;
  const NamedCategory category = named_category(words[0]);
  if (category.refused != kDone) return category.refused;
  // The timeout setting is checked before the port is made, so a bad value is refused as wrong
  // usage, with nothing sent to the printer.
  if (const auto refusal =
          kit::printer_timeout_refusal(std::getenv(kit::kPrinterTimeoutVariable))) {
    return refuse_usage(*refusal);
  }
  // The port is left by the exception, so a spooled job that was begun is cancelled.
  try {
    // The handler throws instead of returning, which leaves print_named_run at the point of the
    // fault and skips the rest of the printout.
    kit::PrinterPort printer(
        [](kit::PrinterFault fault, kit::CallSite) { throw PrinterFailed{fault}; });
    catalogue::print_named_run(printer, catalogue::the_catalogue().category(category.number));
  } catch (const PrinterFailed& failed) {
    return refuse(kPrinterFailed,
                  "the printer failed: " + std::string(kit::fault_message(failed.fault)));
  }
  return kDone;
}

int export_command(Words words) {
  std::string format = "jsonld";
  std::vector<std::string_view> categories;
  // Options and the category may come in any order, and a repeated --format overrides the one
  // before.
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].starts_with("--format=")) {
      // "--format=" is 9 characters, so "--format=text" leaves "text"; with nothing after the
      // sign, format is empty and is refused below.
      format = words[i].substr(9);
    } else if (words[i] == "--format") {
      // This guards the ++i below, which reads the next word as the value and steps over it. That
      // word is not looked at as an option, so in "--format -x" the format is "-x".
      if (i + 1 == words.size()) return refuse_usage("--format needs jsonld or text");
      format = words[++i];
    } else if (words[i].starts_with("-")) {
      return refuse_usage("unknown option " + shown(words[i]));
    } else {
      categories.push_back(words[i]);
    }
  }
  if (format != "jsonld" && format != "text") {
    return refuse_usage("the format is jsonld or text, not " + shown(format));
  }
  if (categories.size() > 1) return refuse_usage("export takes at most one category");
  // Without a category the whole list stands; with one it is replaced, and both formats then work
  // from the same vector.
  std::vector<RecipeRef> recipes = all_recipes();
  if (!categories.empty()) {
    const NamedCategory category = named_category(categories[0]);
    if (category.refused != kDone) return category.refused;
    recipes = recipes_of(category.number);
  }
  if (format == "jsonld") {
    write_out(json_ld(recipes));
    return kDone;
  }
  // A newline goes before each recipe but the first, so three recipes get two separators and none
  // trails at the end.
  std::string text;
  for (const RecipeRef& ref : recipes)
    text += (text.empty() ? "" : "\n") + recipe_text(*ref.recipe);
  write_out(text);
  return kDone;
}

}  // namespace

// The returned number is the command's status. The empty check has to come first, since both
// arguments[0] and subspan(1) need at least one element; with exactly one, words is empty and each
// command decides what that means. Command names match exactly, case included.
int run_command(std::span<const std::string_view> arguments) {
  if (arguments.empty()) return refuse_usage("no command given");
  const std::string_view command = arguments[0];
  const Words words = arguments.subspan(1);
  if (command == "list") return list(words);
  if (command == "search") return search_command(words);
  if (command == "show") return show(words);
  if (command == "print") return print(words);
  if (command == "export") return export_command(words);
  return refuse_usage("unknown command " + shown(command));
}

}  // namespace shelf
