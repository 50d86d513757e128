// Both commands change the own file through change_own_file, which holds the
// lock; the recipes are laid out before the lock is taken.
#include "shelf/commands/own_commands.h"

#include <string>
#include <vector>

#include "catalogue/recipe_file.h"
#include "shelf/commands/output.h"
#include "shelf/formats/book_layout.h"
#include "shelf/formats/import_source.h"
#include "shelf/formats/json_ld_reading.h"
#include "shelf/formats/plain_text.h"
#include "shelf/library/names.h"
#include "shelf/library/own_file.h"
#include "shelf/library/own_store.h"

namespace shelf {

namespace {

// "mine/3": the number, or 0 when the word is not of this form.
int own_number(std::string_view word) {
  const auto place = place_named(word);
  return place && place->category == catalogue::kOwnCategory && place->number > 0 ? place->number
                                                                                  : 0;
}

}  // namespace

int import_recipes(std::span<const std::string_view> files) {
  if (files.empty()) return refuse_usage("import needs at least one file");
  std::vector<std::string> blocks;
  std::vector<std::string> titles;
  std::vector<std::string> passed_over;
  for (std::string_view file : files) {
    const ImportSource source = read_import_source(file);
    if (!source.fault.empty()) return refuse(kNotFound, shown(file) + " " + source.fault);
    const ReadRecipes read = read_json_ld(source.contents, source.content_type);
    if (!read.fault.empty()) return refuse(kNotFound, shown(file) + ": " + read.fault);
    for (const std::string& name : read.skipped) {
      passed_over.push_back("skipped \"" + name + "\": it has no ingredients and no method");
    }
    for (const OwnRecipe& recipe : read.recipes) {
      const BookRecipe book = book_layout(book_ascii_recipe(recipe));
      blocks.push_back(recipe_block(book));
      titles.push_back(book.title);
    }
  }
  std::size_t first = 0;
  const std::string refused = change_own_file([&](OwnFileText& own) {
    first = own.recipes.size() + 1;
    own.recipes.insert(own.recipes.end(), blocks.begin(), blocks.end());
    return std::string();
  });
  if (!refused.empty()) return refuse(kNotFound, refused);
  for (const std::string& note : passed_over) refuse(kDone, note);
  std::string added;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    added += recipe_entry("mine/" + std::to_string(first + i), titles[i]) + "\n";
  }
  write_out(added);
  return kDone;
}

int remove_recipe(std::span<const std::string_view> words) {
  if (words.size() != 1) return refuse_usage("remove takes one recipe of your own, mine/N");
  const int number = own_number(words[0]);
  if (number == 0) {
    return refuse_usage("only your own recipes can be removed, by their names mine/N, not " +
                        shown(words[0]));
  }
  const std::string refused = change_own_file([&](OwnFileText& own) {
    if (number > static_cast<int>(own.recipes.size())) {
      return "there is no recipe mine/" + std::to_string(number) +
             " (see ovencraftworks list mine)";
    }
    own.recipes.erase(own.recipes.begin() + (number - 1));
    return std::string();
  });
  return refused.empty() ? kDone : refuse(kNotFound, refused);
}

int refuse_no_own_recipes() {
  return refuse(kNotFound,
                "you have no recipes of your own yet (ovencraftworks import FILE adds them)");
}

}  // namespace shelf
