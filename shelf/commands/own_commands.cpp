// Both commands change the store in one transaction, and write what they did
// before it is committed: where the report cannot be written, nothing changes.
#include "shelf/commands/own_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/recipe_file.h"
#include "shelf/commands/output.h"
#include "shelf/formats/book_layout.h"
#include "shelf/formats/json_ld_reading.h"
#include "shelf/library/library.h"
#include "shelf/library/names.h"

namespace shelf {

namespace {

struct FileContents {
  std::string text;
  std::string fault;  // why it cannot be read
};

// The file's bytes; "-" is standard input.
FileContents contents_of(std::string_view file) {
  const std::string path(file);
  const int fd = file == "-" ? ::dup(STDIN_FILENO) : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {{}, std::strerror(errno)};
  FileContents contents;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) contents.fault = std::strerror(errno);
    if (got <= 0) break;
    contents.text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return contents;
}

// The count a yield begins with ("8", "Makes 24" gives 0), or 0.
int yield_count(std::string_view yield) {
  const std::size_t digits = yield.find_first_not_of("0123456789");
  return whole_number(yield.substr(0, digits)).value_or(0);
}

OwnRecipe own_recipe_of(const ImportedRecipe& read, std::string_view file) {
  OwnRecipe recipe;
  recipe.name = read.name;
  recipe.ingredients = read.ingredients;
  recipe.method = read.method;
  recipe.yield = read.yield;
  recipe.yield_count = yield_count(read.yield);
  recipe.source = file == "-" ? "standard input" : std::string(file);
  return recipe;
}

// "mine/3": the number, or 0 when the word is not of this form.
int own_number(std::string_view word) {
  const auto place = place_named(word);
  return place && place->category == catalogue::kOwnCategory && place->number > 0 ? place->number
                                                                                  : 0;
}

std::string title_of(const OwnRecipe& recipe) {
  return book_form(recipe).title;
}

}  // namespace

int import_recipes(Library& library, std::span<const std::string_view> files, bool again) {
  if (files.empty()) return refuse_usage("import needs at least one file");
  std::vector<OwnRecipe> recipes;
  for (std::string_view file : files) {
    const FileContents contents = contents_of(file);
    if (!contents.fault.empty()) {
      return refuse(kNotFound, shown(file) + " cannot be read: " + contents.fault);
    }
    const ReadRecipes read = read_json_ld(contents.text);
    if (!read.fault.empty()) return refuse(kNotFound, shown(file) + ": " + read.fault);
    for (const ImportedRecipe& recipe : read.recipes)
      recipes.push_back(own_recipe_of(recipe, file));
  }
  OwnStore& store = library.store_for_change();
  store.change([&] {
    std::string added;
    std::vector<std::string> there;
    for (const OwnRecipe& recipe : recipes) {
      const std::optional<KeptRecipe> kept = again ? std::nullopt : store.same_as(recipe);
      if (kept) {
        there.push_back("mine/" + std::to_string(kept->number) + " " + title_of(recipe) +
                        " is there already (import --again keeps it twice)");
      } else {
        added += recipe_entry("mine/" + std::to_string(store.add(recipe)), title_of(recipe)) + "\n";
      }
    }
    write_out(added);
    for (const std::string& line : there) refuse(kDone, line);
  });
  return kDone;
}

int remove_recipe(Library& library, std::span<const std::string_view> words) {
  if (words.size() != 1) return refuse_usage("remove takes one recipe of your own, mine/N");
  const int number = own_number(words[0]);
  if (number == 0) {
    return refuse_usage("only your own recipes can be removed, by their names mine/N, not " +
                        shown(words[0]));
  }
  OwnStore& store = library.store_for_change();
  bool removed = false;
  store.change([&] {
    const std::optional<OwnRecipe> recipe = store.remove(number);
    if (!recipe) return;
    removed = true;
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
