// Both commands change the store in one transaction, and write what they did
// before it is committed: where the report cannot be written, nothing changes.
#include "shelf/commands/own_commands.h"

#include <string>
#include <vector>

#include "catalogue/recipe_file.h"
#include "shelf/commands/output.h"
#include "shelf/formats/book_layout.h"
#include "shelf/formats/import_source.h"
#include "shelf/formats/json_ld_reading.h"
#include "shelf/formats/output_charset.h"
#include "shelf/library/library.h"
#include "shelf/library/names.h"

namespace shelf {

namespace {

// "mine/3": the number, or 0 when the word is not of this form.
int own_number(std::string_view word) {
  // Numbers of own recipes start at 1, which leaves 0 free to mean "not such a word": "mine/0" and
  // a place in another category both give 0.
  const auto place = place_named(word);
  return place && place->category == catalogue::kOwnCategory && place->number > 0 ? place->number
                                                                                  : 0;
}

std::string title_of(const OwnRecipe& recipe) {
  return book_title(recipe.name, terminal_charset());
}

}  // namespace

int import_recipes(Library& library, std::span<const std::string_view> files, bool again) {
  if (files.empty()) return refuse_usage("import needs at least one file");
  // Everything is gathered here before the store is asked for, so a fault in the last file returns
  // with nothing added from the earlier ones.
  std::vector<OwnRecipe> recipes;
  std::vector<std::string> passed_over;
  for (std::string_view file : files) {
    const ImportSource source = read_import_source(file);
    if (!source.fault.empty()) return refuse(kNotFound, shown(file) + " " + source.fault);
    const ReadRecipes read = read_json_ld(source.contents, source.content_type);
    if (!read.fault.empty()) return refuse(kNotFound, shown(file) + ": " + read.fault);
    for (const std::string& name : read.skipped) {
      passed_over.push_back("skipped \"" + name + "\": it has no ingredients and no method");
    }
    for (OwnRecipe recipe : read.recipes) {
      // A source the recipe itself names is kept; the one of the file it was read from only fills
      // the gap.
      if (recipe.source.empty()) recipe.source = source.source;
      recipes.push_back(std::move(recipe));
    }
  }
  OwnStore& store = library.store_for_change();
  store.change([&] {
    std::string added;
    std::vector<std::string> there;
    for (const OwnRecipe& recipe : recipes) {
      // With `again` the store is not asked at all, so each recipe is added, even one it already
      // holds.
      const std::optional<KeptRecipe> kept = again ? std::nullopt : store.same_as(recipe);
      if (kept) {
        there.push_back("mine/" + std::to_string(kept->number) + " " + title_of(recipe) +
                        " is there already (import --again keeps it twice)");
      } else {
        added += recipe_entry("mine/" + std::to_string(store.add(recipe)), title_of(recipe)) + "\n";
      }
    }
    // A failed write ends the program inside write_out, before this function returns to change,
    // and so before the commit. That is why the report is written here and not after the
    // transaction.
    write_out(added);
    // refuse serves only to write the line on standard error; its status is dropped, and an import
    // that found recipes already there still returns kDone.
    for (const std::string& line : there) refuse(kDone, line);
    for (const std::string& note : passed_over) refuse(kDone, note);
  });
  return kDone;
}

int remove_recipe(Library& library, std::span<const std::string_view> words) {
  if (words.size() != 1) return refuse_usage("remove takes one recipe of your own, mine/N");
  const int number = own_number(words[0]);
  // A word of the wrong form is a usage error (status 2) and is turned away before the store is
  // asked for; a well-formed number with no recipe gives status 1 below.
  if (number == 0) {
    return refuse_usage("only your own recipes can be removed, by their names mine/N, not " +
                        shown(words[0]));
  }
  OwnStore& store = library.store_for_change();
  bool removed = false;
  store.change([&] {
    const std::optional<OwnRecipe> recipe = store.remove(number);
    // This leaves only the function given to change, not remove_recipe; `removed` stays false and
    // carries the outcome out to the refusal after the transaction.
    if (!recipe) return;
    removed = true;
    // The title comes from the recipe that remove handed back, since the store no longer has it
    // under that number.
    write_out("removed mine/" + std::to_string(number) + " " + title_of(*recipe) + "\n");
  });
  if (removed) return kDone;
  return refuse(kNotFound, "there is no recipe mine/" + std::to_string(number) +
                               " (see ovencraftworks list mine)");
}

int refuse_no_own_recipes() {
  return refuse(kNotFound,
                "you have no recipes of your own yet (ovencraftworks import FILE adds them)");
}

}  // namespace shelf
