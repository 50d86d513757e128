// The own collection of this run is kept here, made once by load_own_recipes
// from as much of the file as the command needs.
#include "shelf/library/collections.h"

#include <memory>
#include <optional>

#include "shelf/commands/output.h"
#include "shelf/library/own_collection.h"
#include "shelf/library/own_reading.h"
#include "shelf/library/own_store.h"

namespace shelf {

namespace {

struct Loaded {
  bool exists = false;
  int count = 0;  // the recipes in the file
  std::unique_ptr<OwnCollection> recipes;
  // What the recipes are views of: the file's bytes, and the recipes that were
  // read on their own, renumbered.
  std::shared_ptr<void> bytes;
  std::string found;
};

// Made once and never taken apart: the program ends with it, and freeing a
// large collection piece by piece would be a good part of a command's time.
Loaded& loaded() {
  static Loaded* const own = new Loaded;
  return *own;
}

const OwnCollection& own() {
  if (!loaded().recipes) {
    catalogue::FileCategory none;
    none.number = catalogue::kOwnCategory;
    none.heading = "MY RECIPES";
    none.name = "My Recipes";
    loaded().recipes = std::make_unique<OwnCollection>(std::move(none));
  }
  return *loaded().recipes;
}

void keep(catalogue::FileCategory file) {
  loaded().recipes = std::make_unique<OwnCollection>(std::move(file));
}

// The whole file parsed and checked: its first fault refused, or all kept.
int load_everything(const std::string& path, std::string_view contents) {
  catalogue::ParsedFile parsed = parse_own_file(path, contents);
  if (!parsed.faults.empty()) return refuse(kNotFound, parsed.faults.front());
  loaded().count = static_cast<int>(parsed.category.recipes.size());
  keep(std::move(parsed.category));
  return kDone;
}

// The titles of every recipe, as their "recipe N: TITLE" lines give them;
// nothing when one is not a title the own file may have.
std::optional<std::vector<std::string_view>> read_titles(const OwnBlocks& blocks) {
  std::vector<std::string_view> titles;
  titles.reserve(blocks.recipes.size());
  for (std::string_view block : blocks.recipes) {
    const std::string_view title = block_title(block);
    if (!is_own_title(title)) return {};
    titles.push_back(title);
  }
  return titles;
}

// The recipes of the indices, read and checked together with the header.
bool read_found(const std::string& path, const OwnBlocks& blocks,
                const std::vector<std::size_t>& indices, catalogue::FileCategory& file) {
  if (indices.empty()) return true;
  loaded().found = recipes_file(blocks, indices);
  catalogue::ParsedFile parsed = parse_own_file(path, loaded().found);
  if (!parsed.faults.empty() || parsed.category.recipes.size() != indices.size()) return false;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    parsed.category.recipes[i].number = static_cast<int>(indices[i] + 1);
  }
  file.recipes = std::move(parsed.category.recipes);
  return true;
}

// The recipes whose lines hold the start of every word.
Holding holding(std::string_view contents, const OwnBlocks& blocks,
                const std::vector<std::string>& words) {
  std::vector<std::string> starts;
  for (const std::string& word : words) starts.push_back(common_start(word));
  return blocks_holding(contents, blocks, starts);
}

// Maps the own file for this run and keeps the mapping; kDone, with `read`
// saying whether it exists (nor does it without a HOME), or the status of the
// refusal it wrote.
int map_own_file(std::string& path, OwnFileRead& read) {
  const auto own_path = own_file_path();
  if (!own_path) return kDone;
  path = *own_path;
  read = read_own_file(path, false);
  if (!read.fault.empty()) return refuse(kNotFound, read.fault);
  loaded().exists = read.exists;
  loaded().bytes = read.mapping;
  return kDone;
}

}  // namespace

int load_own_recipes(const OwnNeed& need) {
  std::string path;
  OwnFileRead read;
  if (const int refused = map_own_file(path, read); refused != kDone || !read.exists) {
    return refused;
  }
  if (need.kind == OwnNeed::Kind::everything) return load_everything(path, read.contents);
  const OwnBlocks blocks = own_blocks(read.contents);
  loaded().count = static_cast<int>(blocks.recipes.size());
  catalogue::ParsedFile header = parse_own_file(path, blocks.header);
  bool sound = header.faults.empty();
  if (sound && need.kind == OwnNeed::Kind::titles) {
    if (const auto titles = read_titles(blocks)) {
      loaded().recipes = std::make_unique<OwnCollection>(std::move(header.category), *titles);
      return kDone;
    }
    sound = false;
  } else if (sound) {
    std::vector<std::size_t> indices;
    if (need.kind == OwnNeed::Kind::one && need.number >= 1 && need.number <= loaded().count) {
      indices.push_back(static_cast<std::size_t>(need.number - 1));
    }
    sound = read_found(path, blocks, indices, header.category);
  }
  // What is unsound is told as the whole file's reading tells it.
  if (!sound) return load_everything(path, read.contents);
  keep(std::move(header.category));
  return kDone;
}

int each_own_recipe_holding(
    const std::vector<std::string>& words, bool marks,
    const std::function<void(const RecipeRef&, std::span<const catalogue::LineIngredients>)>&
        each) {
  std::string path;
  OwnFileRead read;
  if (const int refused = map_own_file(path, read); refused != kDone || !read.exists) {
    return refused;
  }
  const OwnBlocks blocks = own_blocks(read.contents);
  loaded().count = static_cast<int>(blocks.recipes.size());
  const Holding found = holding(read.contents, blocks, words);
  const std::vector<std::size_t>& indices = found.recipes;
  // From the first recipe that is not read so, all are read with the whole
  // file, which tells what is wrong, or reads what a search's reading did not.
  const auto rest_read_whole = [&](std::size_t from) -> int {
    if (const int refused = load_everything(path, read.contents); refused != kDone) return refused;
    const catalogue::Category& all = own().category();
    for (std::size_t k = from; k < indices.size(); ++k) {
      const int number = static_cast<int>(indices[k] + 1);
      each({catalogue::kOwnCategory, number, &all.recipe(number)},
           own().recipe_marks(number).lines);
    }
    return kDone;
  };
  if (!parse_own_file(path, blocks.header).faults.empty()) return rest_read_whole(0);
  std::vector<std::size_t> places;  // those in one recipe at a time, from its start
  SearchedLines lines;              // the lines they stand on
  lines.marks = marks;
  auto next_place = found.places.begin();
  for (std::size_t k = 0; k < indices.size(); ++k) {
    const std::string_view block = blocks.recipes[indices[k]];
    const auto start = static_cast<std::size_t>(block.data() - read.contents.data());
    next_place = std::lower_bound(next_place, found.places.end(), start);
    places.clear();
    for (; next_place != found.places.end() && *next_place < start + block.size(); ++next_place) {
      places.push_back(*next_place - start);
    }
    lines.clear();
    const std::optional<RecipeText> text = recipe_text(block, places, lines);
    if (!text) return rest_read_whole(k);
    const catalogue::Recipe recipe{text->menu_title, text->title, 0, 0, lines.lines};
    each({catalogue::kOwnCategory, static_cast<int>(indices[k] + 1), &recipe}, lines.by_line());
  }
  return kDone;
}

bool own_file_exists() {
  return loaded().exists;
}

int own_recipe_count() {
  return loaded().count;
}

std::vector<RecipeRef> own_recipe_refs() {
  std::vector<RecipeRef> refs;
  const catalogue::Category& category = own().category();
  refs.reserve(static_cast<std::size_t>(category.recipe_count()));
  for (int i = 1; i <= category.recipe_count(); ++i) {
    refs.push_back({catalogue::kOwnCategory, own().number_of(i), &category.recipe(i)});
  }
  return refs;
}

const catalogue::Category& collection(int number) {
  return number == catalogue::kOwnCategory ? own().category()
                                           : catalogue::the_catalogue().category(number);
}

const catalogue::RecipeMarks& recipe_marks(const RecipeRef& ref) {
  return ref.category == catalogue::kOwnCategory
             ? own().recipe_marks(ref.number)
             : catalogue::recipe_marks(ref.category, ref.number);
}

}  // namespace shelf
