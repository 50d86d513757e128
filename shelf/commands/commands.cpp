// Each command reads its words, looks up what they name in the library it is
// handed, and writes plain text (or JSON) to standard output; print sends a
// category, or one recipe of its printout, through the same printer and
// printout as the print menu. What the own recipes' store cannot do, and
// memory that runs out, is one line and exit status 1.
#include "shelf/commands/commands.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/blanks.h"
#include "catalogue/printout.h"
#include "catalogue/recipe_file.h"
#include "kit/printer/printer.h"
#include "kit/printer/printer_timeout.h"
#include "shelf/commands/options.h"
#include "shelf/commands/output.h"
#include "shelf/commands/own_commands.h"
#include "shelf/commands/usage.h"
#include "shelf/formats/cooklang.h"
#include "shelf/formats/export_folder.h"
#include "shelf/formats/json_ld.h"
#include "shelf/formats/recipe_text.h"
#include "shelf/kitchen/scaled_recipe.h"
#include "shelf/kitchen/scaling.h"
#include "shelf/kitchen/shopping_list.h"
#include "shelf/library/library.h"
#include "shelf/library/names.h"
#include "shelf/library/search.h"

namespace shelf {

namespace {

using Words = std::span<const std::string_view>;

std::string formatted(const char* format, auto... values) {
  char line[160];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

std::string joined(Words words) {
  std::string text;
  for (std::string_view word : words) text += (text.empty() ? "" : " ") + std::string(word);
  return text;
}

// The category the name means, or the refusal's status when it means none.
struct NamedCategory {
  int number = 0;
  int refused = kDone;
};

NamedCategory named_category(std::string_view name) {
  if (const auto number = category_named(name)) return {*number, kDone};
  return {0, refuse(kNotFound, "no category is called " + shown(name) +
                                   " (the categories are 1 to 6; see ovencraftworks list)")};
}

// A command's words read against its options; `refused` is set when they are
// refused or when the usage was asked for, and is then the exit status.
struct CommandWords {
  ReadWords read;
  std::optional<int> refused;
};

CommandWords command_words(Words words, std::span<const OptionRule> rules = {}) {
  CommandWords command{read_words(words, rules), {}};
  if (!command.read.fault.empty()) {
    command.refused = refuse_usage(command.read.fault);
  } else if (command.read.help) {
    write_out(usage_text());
    command.refused = kDone;
  }
  return command;
}

int list(Library& library, Words given) {
  const CommandWords command = command_words(given);
  if (command.refused) return *command.refused;
  const std::vector<std::string_view>& words = command.read.operands;
  if (words.size() > 1) return refuse_usage("list takes at most one category");
  std::string text;
  if (words.empty()) {
    for (int number = 1; number <= catalogue::kOwnCategory; ++number) {
      if (number == catalogue::kOwnCategory && !library.has_own_store()) break;
      const catalogue::Category& c = library.collection(number);
      const CategoryName& name = category_name(c.number);
      text += formatted("%d  %-8.*s %-21.*s %2d recipe%s\n", c.number,
                        static_cast<int>(name.word.size()), name.word.data(),
                        static_cast<int>(c.name.size()), c.name.data(), c.recipe_count(),
                        c.recipe_count() == 1 ? "" : "s");
    }
  } else {
    const NamedCategory category = named_category(words[0]);
    if (category.refused != kDone) return category.refused;
    const std::vector<RecipeRef> recipes = library.recipes_of(category.number);
    if (recipes.empty()) return refuse_no_own_recipes();
    for (const RecipeRef& ref : recipes) {
      text += (ref.number < 10 ? " " : "") + std::to_string(ref.number) + ") ";
      text += ref.recipe->menu_title;
      text += '\n';
    }
  }
  write_out(text);
  return kDone;
}

int search_command(Library& library, Words given) {
  static constexpr OptionRule rules[] = {{"--ingredients", ""}};
  const CommandWords command = command_words(given, rules);
  if (command.refused) return *command.refused;
  const SearchIn where =
      command.read.option("--ingredients") ? SearchIn::ingredients : SearchIn::title_and_text;
  const std::vector<std::string_view>& words = command.read.operands;
  if (words.empty()) return refuse_usage("search needs at least one word");
  std::vector<std::string> wanted;
  for (std::string_view word : words) {
    const auto found = words_of(word);
    if (found.empty()) {
      return refuse_usage("the search word " + shown(word) + " has no letter or digit");
    }
    wanted.insert(wanted.end(), found.begin(), found.end());
  }
  std::string text;
  const auto add = [&](const RecipeRef& recipe, std::string_view line) {
    text += recipe.entry();
    text += ": ";
    text += catalogue::without_outer_blanks(line);
    text += '\n';
  };
  for (const Found& found : search(library, wanted, where)) add(found.recipe, found.line);
  write_out(text);
  return text.empty() ? kNotFound : kDone;
}

// The one recipe the words name, or the refusal's status.
struct NamedRecipe {
  std::optional<RecipeRef> recipe;
  int refused = kDone;
};

// `what` is what the words were meant to name, for the refusal of a name that names nothing.
NamedRecipe named_recipe(const Library& library, const RecipeName& recipe, std::string_view name,
                         std::string_view what = "recipe") {
  const auto found = library.recipes_named(recipe);
  if (found.size() == 1) return {found[0], kDone};
  if (found.empty()) {
    return {{},
            refuse(kNotFound, "no " + std::string(what) + " is called " + shown(name) +
                                  " (see ovencraftworks list CATEGORY)")};
  }
  std::string candidates;
  for (const RecipeRef& ref : found) candidates += (candidates.empty() ? "" : ", ") + ref.name();
  return {{},
          refuse(kAmbiguous, shown(name) + " names " + std::to_string(found.size()) +
                                 " recipes: " + candidates)};
}

// The factor of --scale, as read and as typed; `refused` when it is no factor.
struct Scale {
  std::optional<Amount> factor;  // none when not asked
  std::string_view typed;
  std::optional<int> refused;
};

constexpr OptionRule kScaleRule = {"--scale", "a factor"};

std::string factor_refusal(std::string_view typed) {
  return "the factor is a positive number up to 12, not " + shown(typed);
}

Scale scale_asked(const ReadWords& read) {
  const auto typed = read.option("--scale");
  if (!typed) return {};
  const auto factor = read_factor(*typed);
  if (!factor) return {{}, *typed, refuse_usage(factor_refusal(*typed))};
  return {factor, *typed, {}};
}

// The one recipe the words name, read by the grammar of a name; its CHOICE
// and FACTOR are for the commands that take them, and refused by the others.
NamedRecipe named_recipe(const Library& library, Words words, std::string_view what = "recipe") {
  const std::string name = joined(words);
  const RecipeName recipe = read_recipe_name(name);
  if (recipe.choice || recipe.factor) {
    return {{},
            refuse_usage(shown(name) + ": a recipe's :CHOICE or *FACTOR is not taken here "
                                       "(--scale FACTOR scales it)")};
  }
  return named_recipe(library, recipe, name, what);
}

// Hands `use` the recipe, scaled when --scale asks, and returns what it returns.
int as_asked(const Library& library, const RecipeRef& ref, const Scale& scale,
             const std::function<int(const catalogue::Recipe&)>& use) {
  if (!scale.factor) return use(*ref.recipe);
  const ScaledRecipe scaled(*ref.recipe, library.recipe_marks(ref).lines, *scale.factor,
                            scale.typed);
  return use(scaled.recipe());
}

int show(Library& library, Words given) {
  static constexpr OptionRule rules[] = {kScaleRule};
  const CommandWords command = command_words(given, rules);
  if (command.refused) return *command.refused;
  const std::vector<std::string_view>& words = command.read.operands;
  if (words.empty()) return refuse_usage("show needs a recipe");
  const Scale scale = scale_asked(command.read);
  if (scale.refused) return *scale.refused;
  const NamedRecipe named = named_recipe(library, words);
  if (!named.recipe) return named.refused;
  return as_asked(library, *named.recipe, scale, [](const catalogue::Recipe& recipe) {
    write_out(recipe_text(recipe));
    return kDone;
  });
}

struct PrinterFailed {
  kit::PrinterFault fault;
};

// Sends what `print_on` prints to the user's printer as one run; a printer
// fault is the refusal.
int print_on_paper(const std::function<void(kit::PrinterPort&)>& print_on) {
  if (const auto refusal =
          kit::printer_timeout_refusal(std::getenv(kit::kPrinterTimeoutVariable))) {
    return refuse_usage(*refusal);
  }
  // The port is left by the exception, so a spooled job that was begun is cancelled.
  try {
    kit::PrinterPort printer(
        [](kit::PrinterFault fault, kit::CallSite) { throw PrinterFailed{fault}; });
    print_on(printer);
  } catch (const PrinterFailed& failed) {
    return refuse(kPrinterFailed,
                  "the printer failed: " + std::string(kit::fault_message(failed.fault)));
  }
  return kDone;
}

// A category, as the print menu prints it, or one recipe as it stands in its
// category's printout; a word that is a category's names the category.
int print(Library& library, Words given) {
  static constexpr OptionRule rules[] = {kScaleRule};
  const CommandWords command = command_words(given, rules);
  if (command.refused) return *command.refused;
  const std::vector<std::string_view>& words = command.read.operands;
  if (words.empty()) return refuse_usage("print needs a category or a recipe");
  const Scale scale = scale_asked(command.read);
  if (scale.refused) return *scale.refused;
  if (const auto number = words.size() == 1 ? category_named(words[0]) : std::nullopt) {
    if (scale.factor) return refuse_usage("--scale scales a recipe, not a category");
    const catalogue::Category& category = library.collection(*number);
    if (category.recipes.empty()) return refuse_no_own_recipes();
    return print_on_paper(
        [&](kit::PrinterPort& printer) { catalogue::print_named_run(printer, category); });
  }
  const NamedRecipe named = named_recipe(library, words, "category or recipe");
  if (!named.recipe) return named.refused;
  return as_asked(library, *named.recipe, scale, [](const catalogue::Recipe& recipe) {
    return print_on_paper(
        [&](kit::PrinterPort& printer) { catalogue::print_named_recipe(printer, recipe); });
  });
}

// The recipes' Cooklang files, written into the folder.
int export_cooklang(const Library& library, const std::vector<RecipeRef>& recipes,
                    const std::string& folder) {
  std::vector<ExportFile> files;
  for (const RecipeRef& ref : recipes) {
    files.push_back({cooklang_file_name(ref), cooklang(library, ref)});
  }
  const std::string refused = write_export_files(folder, files);
  return refused.empty() ? kDone : refuse(kNotFound, refused);
}

// One line an item of the named recipes' ingredients, each recipe scaled by
// the factor after its "*", added up where they can be.
int shop(Library& library, Words given) {
  const CommandWords command = command_words(given);
  if (command.refused) return *command.refused;
  const std::vector<std::string_view>& words = command.read.operands;
  if (words.empty()) return refuse_usage("shop needs at least one recipe");
  std::vector<ShopEntry> entries;
  for (const std::string_view word : words) {
    const RecipeName name = read_recipe_name(word);
    Amount factor(1);
    if (name.factor) {
      const auto read = read_factor(*name.factor);
      if (!read) return refuse_usage(factor_refusal(*name.factor));
      factor = *read;
    }
    if (name.choice) return refuse_usage(shown(word) + ": :CHOICE is not taken here");
    const NamedRecipe named = named_recipe(library, name, word.substr(0, word.rfind('*')));
    if (!named.recipe) return named.refused;
    const std::string label = named.recipe->name() + (name.factor ? "*" + *name.factor : "");
    const catalogue::Recipe& recipe = *named.recipe->recipe;
    const auto by_line = library.recipe_marks(*named.recipe).lines;
    for (std::size_t i = 0; i < recipe.lines.size() && i < by_line.size(); ++i) {
      if (!recipe.lines[i].on_paper()) continue;
      for (const catalogue::MarkedIngredient& ingredient : by_line[i]) {
        entries.push_back(
            {ingredient.text, factor, ingredient.whole_count ? Count::whole : Count::any, label});
      }
    }
  }
  std::string text;
  for (const ShopItem& item : shopping_list(entries)) text += item.line + "\n";
  write_out(text);
  return kDone;
}

int export_command(Library& library, Words given) {
  static constexpr OptionRule rules[] = {{"--format", "jsonld, text or cooklang"},
                                         {"--to", "a folder"}};
  const CommandWords command = command_words(given, rules);
  if (command.refused) return *command.refused;
  const std::string_view format = command.read.option("--format").value_or("jsonld");
  const std::optional<std::string_view> folder = command.read.option("--to");
  const std::vector<std::string_view>& categories = command.read.operands;
  if (format != "jsonld" && format != "text" && format != "cooklang") {
    return refuse_usage("the format is jsonld, text or cooklang, not " + shown(format));
  }
  if (format == "cooklang" && !folder) {
    return refuse_usage("cooklang is one file a recipe: name their folder with --to FOLDER");
  }
  if (format != "cooklang" && folder) return refuse_usage("--to is for --format=cooklang");
  if (folder && folder->empty()) return refuse_usage("--to needs a folder");
  if (categories.size() > 1) return refuse_usage("export takes at most one category");
  std::vector<RecipeRef> recipes;
  if (!categories.empty()) {
    const NamedCategory category = named_category(categories[0]);
    if (category.refused != kDone) return category.refused;
    recipes = library.recipes_of(category.number);
    if (recipes.empty()) return refuse_no_own_recipes();
  }
  if (categories.empty()) recipes = library.all_recipes();
  if (format == "cooklang") return export_cooklang(library, recipes, std::string(*folder));
  if (format == "jsonld") {
    write_out(json_ld(library, recipes));
    return kDone;
  }
  std::string text;
  for (const RecipeRef& ref : recipes)
    text += (text.empty() ? "" : "\n") + recipe_text(*ref.recipe);
  write_out(text);
  return kDone;
}

int import_command(Library& library, Words given) {
  static constexpr OptionRule rules[] = {{"--again", ""}};
  const CommandWords command = command_words(given, rules);
  if (command.refused) return *command.refused;
  return import_recipes(library, command.read.operands, command.read.option("--again").has_value());
}

int remove_command(Library& library, Words given) {
  const CommandWords command = command_words(given);
  if (command.refused) return *command.refused;
  return remove_recipe(library, command.read.operands);
}

int help(Library& library, Words given);

struct Command {
  std::string_view name;
  int (*run)(Library& library, Words words);
};

constexpr Command kCommands[] = {
    {"list", list},
    {"search", search_command},
    {"show", show},
    {"print", print},
    {"export", export_command},
    {"shop", shop},
    {"import", import_command},
    {"remove", remove_command},
    {"help", help},
};

const Command* command_named(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

int help(Library&, Words given) {
  const CommandWords command = command_words(given);
  if (command.refused) return *command.refused;
  const std::vector<std::string_view>& words = command.read.operands;
  if (words.size() > 1) return refuse_usage("help takes at most one command");
  if (!words.empty() && !command_named(words[0])) {
    return refuse_usage("unknown command " + shown(words[0]));
  }
  write_out(usage_text());
  return kDone;
}

// The words before the command: --help, -h or --version alone, or "--".
int suite_option(Words arguments) {
  const std::string_view option = arguments[0];
  if (option != "--help" && option != "-h" && option != "--version") {
    return refuse_usage("unknown argument " + shown(option));
  }
  if (arguments.size() > 1) return refuse_usage("too many arguments");
  write_out(option == "--version" ? version_text() : usage_text());
  return kDone;
}

}  // namespace

int run_command(std::span<const std::string_view> arguments) {
  if (!arguments.empty() && arguments[0] == "--") {
    arguments = arguments.subspan(1);
  } else if (!arguments.empty() && arguments[0].starts_with("-")) {
    return suite_option(arguments);
  }
  if (arguments.empty()) return refuse_usage("no command given");
  const Command* command = command_named(arguments[0]);
  if (!command) return refuse_usage("unknown command " + shown(arguments[0]));
  try {
    Library library;
    return command->run(library, arguments.subspan(1));
  } catch (const StoreFault& fault) {
    return refuse(kNotFound, fault.line);
  } catch (const std::bad_alloc&) {
    return refuse(kNotFound, "out of memory");
  }
}

}  // namespace shelf
