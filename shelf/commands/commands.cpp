// Each command reads its words, looks up what they name in the library it is
// handed, and writes plain text (or JSON) to standard output; print sends a
// category, or one recipe of its printout, through the same printer and
// printout as the print menu. What the own recipes' store cannot do, and
// memory that runs out, is one line and exit status 1.
#include "shelf/commands/commands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/blanks.h"
#include "catalogue/printout.h"
#include "catalogue/recipe_file.h"
#include "kit/printer/printer.h"
#include "shelf/commands/options.h"
#include "shelf/commands/output.h"
#include "shelf/commands/own_commands.h"
#include "shelf/commands/paper_run.h"
#include "shelf/commands/paper_text.h"
#include "shelf/commands/pdf_export.h"
#include "shelf/commands/site_export.h"
#include "shelf/commands/usage.h"
#include "shelf/formats/book_layout.h"
#include "shelf/formats/cooklang.h"
#include "shelf/formats/export_folder.h"
#include "shelf/formats/fitted_line.h"
#include "shelf/formats/json_ld.h"
#include "shelf/formats/output_charset.h"
#include "shelf/formats/recipe_text.h"
#include "shelf/formats/wrapping.h"
#include "shelf/kitchen/recipe_shopping.h"
#include "shelf/kitchen/scaled_recipe.h"
#include "shelf/kitchen/scaling.h"
#include "shelf/kitchen/shopping_list.h"
#include "shelf/library/library.h"
#include "shelf/library/names.h"
#include "shelf/library/own_completion.h"
#include "shelf/library/search.h"
#include "shelf/library/store_statement.h"

namespace shelf {

namespace {

using Words = std::span<const std::string_view>;

std::string formatted(const char* format, auto... values) {
  char line[160];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

// The text as the terminal shows it, with blanks after it to fill `columns`.
std::string padded(std::string_view text, std::size_t columns) {
  std::string shown = written_line(text, terminal_charset());
  const std::size_t width = display_width(shown);
  return shown + std::string(width < columns ? columns - width : 0, ' ');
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

// The refusal of a word that names nothing, with the categories there are;
// mine among them once there are own recipes. `what` is what it was meant to name.
int refuse_unknown_name(const Library& library, std::string_view what, std::string_view word) {
  std::string categories;
  for (int number = 1; number <= catalogue::kOwnCategory; ++number) {
    if (number == catalogue::kOwnCategory && library.recipe_count(number) == 0) break;
    categories +=
        std::string(categories.empty() ? "" : ", ") + std::string(category_name(number).word);
  }
  return refuse(kNotFound, "no " + std::string(what) + " is called " + shown(word) +
                               "; the categories are " + categories);
}

NamedCategory named_category(const Library& library, std::string_view name) {
  if (const auto number = category_named(name)) return {*number, kDone};
  return {0, refuse_unknown_name(library, "category", name)};
}

// A command's words read against its options; `refused` is set when they are
// refused or when the usage was asked for, and is then the exit status.
struct CommandWords {
  ReadWords read;
  std::optional<int> refused;
};

// `name` is the command's, for the usage that --help shows.
CommandWords command_words(Words words, std::span<const OptionRule> rules, std::string_view name) {
  CommandWords command{read_words(words, rules), {}};
  if (!command.read.fault.empty()) {
    command.refused = refuse_usage(command.read.fault);
  } else if (command.read.help) {
    write_out(command_usage(name));
    command.refused = kDone;
  }
  return command;
}

int list(Library& library, Words given) {
  const CommandWords command = command_words(given, {}, "list");
  if (command.refused) return *command.refused;
  const std::vector<std::string_view>& words = command.read.operands;
  if (words.size() > 1) return refuse_usage("list takes at most one category");
  std::string text;
  if (words.empty()) {
    for (int number = 1; number <= catalogue::kOwnCategory; ++number) {
      if (number == catalogue::kOwnCategory && !library.has_own_store()) break;
      const CategoryName& name = category_name(number);
      const int count = library.recipe_count(number);
      text +=
          formatted("%d  %-8.*s ", number, static_cast<int>(name.word.size()), name.word.data()) +
          padded(library.collection_name(number), 21) +
          formatted(" %2d recipe%s\n", count, count == 1 ? "" : "s");
    }
  } else {
    const NamedCategory category = named_category(library, words[0]);
    if (category.refused != kDone) return category.refused;
    const std::vector<Library::MenuEntry> menu = library.menu_of(category.number);
    if (menu.empty()) return refuse_no_own_recipes();
    for (const Library::MenuEntry& entry : menu) {
      const std::string number =
          (entry.number < 10 ? " " : "") + std::to_string(entry.number) + ") ";
      text += fitted_line(number, entry.menu_title) + "\n";
    }
  }
  write_out(text);
  return kDone;
}

int search_command(Library& library, Words given) {
  static constexpr OptionRule rules[] = {{"--ingredients", ""}};
  const CommandWords command = command_words(given, rules, "search");
  if (command.refused) return *command.refused;
  const SearchIn where =
      command.read.option("--ingredients") ? SearchIn::ingredients : SearchIn::title_and_text;
  const std::vector<std::string_view>& words = command.read.operands;
  if (words.empty()) return refuse_usage("search needs at least one word");
  std::vector<std::string> wanted;
  for (std::string_view word : words) {
    if (index_terms(word).empty()) {
      return refuse_usage("the search word " + shown(word) + " has no letter or digit");
    }
    wanted.emplace_back(word);
  }
  std::string text;
  const auto add = [&](const std::string& entry, std::string_view line) {
    text += fitted_line(entry + ": ", line) + "\n";
  };
  for (const Found& found : search(wanted, where)) add(found.recipe.entry(), found.line);
  if (const OwnStore* store = library.store_for_reading()) {
    const std::optional<std::vector<FoundPiece>> own = find_words(store->handle(), wanted, where);
    if (!own) {
      // A damaged store is told as reading its recipes tells it.
      const int code = sqlite3_extended_errcode(store->handle());
      store->names();
      throw StoreFault{store_failure(store->handle(), store->path(), code)};
    }
    if (!own->empty()) {
      std::vector<int> numbers;
      for (const FoundPiece& found : *own) numbers.push_back(found.recipe);
      std::map<int, std::string> names;
      for (KeptRecipe& kept : store->names_of(numbers)) names[kept.number] = std::move(kept.name);
      for (const FoundPiece& found : *own) {
        // Found in its name alone, a recipe shows its title, as the book's do.
        const std::string& name = names[found.recipe];
        const std::string title = book_title(name);
        add(recipe_entry("mine/" + std::to_string(found.recipe), title),
            found.text == name ? title : found.text);
      }
    }
  }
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
constexpr OptionRule kQuietRule = {"-q", ""};

std::string upper_case(std::string_view text) {
  std::string upper;
  for (const char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// A recipe's title as a message names it (tell() shows what it holds).
std::string shown_title(const catalogue::Recipe& recipe) {
  return std::string(catalogue::without_outer_blanks(recipe.title));
}

std::string factor_refusal(std::string_view typed) {
  return "the factor is a number from 1/8 to 12, not " + shown(typed);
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
  const ScaledRecipe scaled(*ref.recipe, library.recipe_marks(ref), *scale.factor, scale.typed);
  return use(scaled.recipe());
}

int show(Library& library, Words given) {
  static constexpr OptionRule rules[] = {kScaleRule};
  const CommandWords command = command_words(given, rules, "show");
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

// A category, as the print menu prints it, or one recipe as it stands in its
// category's printout; a word that is a category's names the category.
int print(Library& library, Words given) {
  static constexpr OptionRule rules[] = {kScaleRule, kQuietRule};
  const CommandWords command = command_words(given, rules, "print");
  if (command.refused) return *command.refused;
  const std::vector<std::string_view>& words = command.read.operands;
  if (words.empty()) return refuse_usage("print needs a category or a recipe");
  const Scale scale = scale_asked(command.read);
  if (scale.refused) return *scale.refused;
  const bool quiet = command.read.option("-q").has_value();
  if (const auto number = words.size() == 1 ? category_named(words[0]) : std::nullopt) {
    if (scale.factor) return refuse_usage("--scale scales a recipe, not a category");
    const catalogue::Category& category = library.collection(*number);
    if (category.recipes.empty()) return refuse_no_own_recipes();
    return print_on_paper({upper_case(category.name), quiet}, [&](kit::PrinterPort& printer) {
      PaperText paper(paper_charset());
      catalogue::print_named_run(printer, paper.category(category));
    });
  }
  if (library.recipes_named(joined(words)).empty()) {
    return refuse_unknown_name(library, "category or recipe", joined(words));
  }
  const NamedRecipe named = named_recipe(library, words, "category or recipe");
  if (!named.recipe) return named.refused;
  return as_asked(library, *named.recipe, scale, [&](const catalogue::Recipe& recipe) {
    return print_on_paper({shown_title(recipe), quiet}, [&](kit::PrinterPort& printer) {
      PaperText paper(paper_charset());
      catalogue::print_named_recipe(printer, paper.recipe(recipe));
    });
  });
}

// The names the words of shop or export make (grouped_names in
// shelf/library/names.h), categories among them where `categories`;
// `refused` is set where the words read both ways.
struct CommandNames {
  std::vector<std::string> names;
  std::optional<int> refused;
};

CommandNames command_names(const Library& library, Words words, bool categories) {
  const NameLookups lookups{
      [&](std::string_view word) {
        return (categories && category_named(word)) || !library.recipes_named(word).empty();
      },
      [&](std::string_view words) { return library.recipes_named(words).size() == 1; }};
  GroupedNames grouped = grouped_names(words, lookups);
  if (grouped.both_ways) {
    const bool two = std::count(grouped.both_ways->begin(), grouped.both_ways->end(), ' ') == 1;
    return {{},
            refuse(kUsage, "\"" + *grouped.both_ways + "\" can be one recipe or " +
                               (two ? "two" : "several") +
                               " names: put a name of several words in quotes")};
  }
  return {std::move(grouped.names), {}};
}

// One line an item of the named recipes' ingredients, each recipe scaled by
// the factor after its "*", added up where they can be; of a recipe's
// alternatives the one after its ":", or a line that offers them.
int shop(Library& library, Words given) {
  const CommandWords command = command_words(given, {}, "shop");
  if (command.refused) return *command.refused;
  const std::vector<std::string_view>& words = command.read.operands;
  if (words.empty()) return refuse_usage("shop needs at least one recipe");
  const FindShopRecipe find = [&](std::string_view title) -> std::optional<ShopRecipe> {
    for (const RecipeRef& ref : library.recipes_named(title)) {
      if (ref.category != catalogue::kOwnCategory) {
        return ShopRecipe{ref.recipe, &library.recipe_marks(ref), ref.name()};
      }
    }
    return std::nullopt;
  };
  const CommandNames names = command_names(library, words, false);
  if (names.refused) return *names.refused;
  ShopAsked asked;
  for (const std::string& word : names.names) {
    const RecipeName name = read_recipe_name(word);
    Amount factor(1);
    if (name.factor) {
      const auto read = read_factor(*name.factor);
      if (!read) return refuse_usage(factor_refusal(*name.factor));
      factor = *read;
    }
    const std::string typed(catalogue::without_outer_blanks(
        word.substr(0, name.choice ? word.rfind(':') : word.rfind('*'))));
    if (library.recipes_named(name).empty()) return refuse_unknown_name(library, "recipe", typed);
    const NamedRecipe named = named_recipe(library, name, typed);
    if (!named.recipe) return named.refused;
    const std::string label = named.recipe->name() + (name.factor ? "*" + *name.factor : "");
    const ShopRecipe recipe{named.recipe->recipe, &library.recipe_marks(*named.recipe),
                            named.recipe->name()};
    add_recipe(asked, recipe, factor, label, name.choice, find);
    if (!asked.refused.empty()) return refuse(kNotFound, asked.refused);
  }
  write_out(shopping_text(asked));
  return kDone;
}

// The recipes the export's words name, in the order
// given, each recipe once; every recipe when there are no words. `refused`
// is set when a word names nothing.
struct ExportedRecipes {
  std::vector<RecipeRef> recipes;
  std::optional<int> refused;
};

ExportedRecipes exported_recipes(const Library& library, Words words) {
  if (words.empty()) return {library.all_recipes(), {}};
  ExportedRecipes exported;
  const auto add = [&](const RecipeRef& ref) {
    if (std::find(exported.recipes.begin(), exported.recipes.end(), ref) ==
        exported.recipes.end()) {
      exported.recipes.push_back(ref);
    }
  };
  const CommandNames names = command_names(library, words, true);
  if (names.refused) return {{}, names.refused};
  for (const std::string& name : names.names) {
    const std::string_view word = name;
    if (const auto number = category_named(word)) {
      const std::vector<RecipeRef> recipes = library.recipes_of(*number);
      if (recipes.empty()) return {{}, refuse_no_own_recipes()};
      for (const RecipeRef& ref : recipes) add(ref);
      continue;
    }
    if (library.recipes_named(word).empty())
      return {{}, refuse_unknown_name(library, "category or recipe", word)};
    const NamedRecipe named = named_recipe(library, std::span(&word, 1));
    if (!named.recipe) return {{}, named.refused};
    add(*named.recipe);
  }
  return exported;
}

// The export's files written into the folder (replacing its own files there
// with --force), saying how many unless -q; the exit status.
int written_into(std::string_view folder, const std::vector<ExportFile>& files,
                 const ReadWords& read) {
  const ExistingFiles existing =
      read.option("--force") ? ExistingFiles::replaced : ExistingFiles::refused;
  if (const std::string refused = write_export_files(std::string(folder), files, existing);
      !refused.empty()) {
    return refuse(kNotFound, refused);
  }
  if (!read.option("-q")) {
    tell("wrote " + std::to_string(files.size()) + (files.size() == 1 ? " file" : " files") +
         " into " + std::string(folder) + (folder.ends_with('/') ? "" : "/"));
  }
  return kDone;
}

// The recipes' Cooklang files into the folder, or one recipe's on standard output.
int export_cooklang(const Library& library, const std::vector<RecipeRef>& recipes,
                    const ReadWords& read) {
  const std::optional<std::string_view> folder = read.option("--to");
  if (!folder) {
    if (recipes.size() != 1) {
      return refuse_usage(std::to_string(recipes.size()) +
                          " recipes are as many Cooklang files: name their folder with --to "
                          "FOLDER");
    }
    write_out(cooklang(library, recipes[0]));
    return kDone;
  }
  std::vector<ExportFile> files;
  for (const RecipeRef& ref : recipes)
    files.push_back({cooklang_file_name(ref), cooklang(library, ref)});
  return written_into(*folder, files, read);
}

int export_command(Library& library, Words given) {
  static constexpr OptionRule rules[] = {{"--format", "jsonld, text, cooklang, html or pdf"},
                                         {"--to", "a folder, or a file for pdf"},
                                         {"--force", ""},
                                         {"--paper", "a4 or letter"},
                                         kScaleRule,
                                         kQuietRule};
  const CommandWords command = command_words(given, rules, "export");
  if (command.refused) return *command.refused;
  const ReadWords& read = command.read;
  const std::string_view format = read.option("--format").value_or("jsonld");
  const std::optional<std::string_view> folder = read.option("--to");
  if (format != "jsonld" && format != "text" && format != "cooklang" && format != "html" &&
      format != "pdf") {
    return refuse_usage("the format is jsonld, text, cooklang, html or pdf, not " + shown(format));
  }
  if (format == "pdf") {
    if (read.option("--force")) return refuse_usage("--force is for --to FOLDER");
    const Scale scale = scale_asked(read);
    if (scale.refused) return *scale.refused;
    if (!scale.factor) return export_pdf(library, read, std::nullopt);
    return export_pdf(library, read, CookbookScale{*scale.factor, std::string(scale.typed)});
  }
  if (read.option("--paper") || read.option("--scale")) {
    return refuse_usage("--paper and --scale are for --format=pdf");
  }
  const bool to_folder = format == "cooklang" || format == "html";
  if (!to_folder && folder) return refuse_usage("--to is for --format=cooklang, html or pdf");
  if (folder && folder->empty()) return refuse_usage("--to needs a folder");
  if (!folder && read.option("--force")) return refuse_usage("--force is for --to FOLDER");
  if (format == "html") {
    if (!folder) return refuse_usage("html is a folder of pages: name it with --to FOLDER");
    return export_site(library, read.operands, [&](const std::vector<ExportFile>& files) {
      return written_into(*folder, files, read);
    });
  }
  const ExportedRecipes exported = exported_recipes(library, read.operands);
  if (exported.refused) return *exported.refused;
  const std::vector<RecipeRef>& recipes = exported.recipes;
  if (format == "cooklang") return export_cooklang(library, recipes, read);
  if (format == "jsonld") {
    write_data(json_ld(library, recipes));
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
  const CommandWords command = command_words(given, rules, "import");
  if (command.refused) return *command.refused;
  return import_recipes(library, command.read.operands, command.read.option("--again").has_value());
}

int remove_command(Library& library, Words given) {
  const CommandWords command = command_words(given, {}, "remove");
  if (command.refused) return *command.refused;
  return remove_recipe(library, command.read.operands);
}

int edit_command(Library& library, Words given) {
  const CommandWords command = command_words(given, {}, "edit");
  if (command.refused) return *command.refused;
  return edit_own_recipe(library, command.read.operands);
}

// The candidates of the bash completion for the word typed so far that the
// own recipes give, one a line; none where there is no store.
int complete_command(Library& library, Words words) {
  if (words.size() != 1) return refuse_usage("complete takes the one word being completed");
  std::string text;
  if (const OwnStore* store = library.store_for_reading()) {
    for (const std::string& name : own_completions(*store, words[0])) text += name + "\n";
  }
  write_data(text);
  return kDone;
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
    {"edit", edit_command},
    {"help", help},
    {"complete", complete_command},
};

const Command* command_named(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

int help(Library&, Words given) {
  const CommandWords command = command_words(given, {}, "help");
  if (command.refused) return *command.refused;
  const std::vector<std::string_view>& words = command.read.operands;
  if (words.size() > 1) return refuse_usage("help takes at most one command");
  if (words.empty()) {
    write_out(usage_text());
    return kDone;
  }
  if (!command_named(words[0])) return refuse_usage("unknown command " + shown(words[0]));
  write_out(command_usage(words[0]));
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
