// The own recipes are laid out as they are read, all of them, and kept with
// their views for the rest of the command.
#include "shelf/library/library.h"

#include "shelf/formats/book_layout.h"
#include "shelf/formats/output_charset.h"
#include "shelf/library/own_collection.h"

namespace shelf {

struct Library::Own {
  bool store_exists = false;
  std::vector<OwnRecipe> recipes;
  std::unique_ptr<OwnCollection> collection;
};

namespace {

enum class Match { none, start, exact };

Match match(const std::string& name, const RecipeRef& ref) {
  Match best = Match::none;
  for (std::string_view words : {ref.recipe->title, ref.recipe->menu_title}) {
    const std::string candidate = folded_name(words);
    if (candidate == name) return Match::exact;
    if (candidate.starts_with(name)) best = Match::start;
  }
  return best;
}

std::vector<RecipeRef> matching(const std::vector<RecipeRef>& refs, const std::string& name,
                                bool exact) {
  std::vector<RecipeRef> found;
  for (const RecipeRef& ref : refs) {
    if (match(name, ref) == (exact ? Match::exact : Match::start)) found.push_back(ref);
  }
  return found;
}

}  // namespace

BookRecipe book_form(const OwnRecipe& recipe) {
  return book_layout(recipe, terminal_charset());
}

namespace {

std::unique_ptr<OwnCollection> laid_out(const std::vector<OwnRecipe>& recipes) {
  std::vector<int> numbers;
  std::vector<BookRecipe> books;
  numbers.reserve(recipes.size());
  books.reserve(recipes.size());
  for (const OwnRecipe& recipe : recipes) {
    numbers.push_back(recipe.number);
    books.push_back(book_form(recipe));
  }
  return std::make_unique<OwnCollection>(std::move(numbers), std::move(books));
}

}  // namespace

Library::Library() = default;

Library::Library(std::vector<OwnRecipe> own) : from_store_(false) {
  own_ = std::make_unique<Own>();
  own_->store_exists = !own.empty();
  own_->recipes = std::move(own);
  own_->collection = laid_out(own_->recipes);
}

Library::~Library() = default;

const Library::Own& Library::own() const {
  if (!own_) {
    auto read = std::make_unique<Own>();
    if (OwnStore* store = store_for_reading()) {
      read->store_exists = true;
      read->recipes = store->recipes();
    }
    read->collection = laid_out(read->recipes);
    own_ = std::move(read);
  }
  return *own_;
}

OwnStore* Library::store_for_reading() const {
  if (from_store_ && !store_) store_ = OwnStore::open(OwnStore::Access::read);
  return store_.get();
}

OwnStore& Library::store_for_change() {
  if (!store_ || !store_changes_) {
    store_.reset();
    store_ = OwnStore::open(OwnStore::Access::change);
    store_changes_ = true;
  }
  return *store_;
}

bool Library::has_own_store() const {
  return own().store_exists;
}

const std::vector<OwnRecipe>& Library::own_recipes() const {
  return own().recipes;
}

const OwnRecipe* Library::own_recipe(int number) const {
  const int index = own().collection->index_of(number);
  return index == 0 ? nullptr : &own().recipes[static_cast<std::size_t>(index - 1)];
}

const catalogue::Category& Library::collection(int number) const {
  return number == catalogue::kOwnCategory ? own().collection->category()
                                           : catalogue::the_catalogue().category(number);
}

const catalogue::RecipeMarks& Library::recipe_marks(const RecipeRef& ref) const {
  return ref.category == catalogue::kOwnCategory
             ? own().collection->recipe_marks(ref.number)
             : catalogue::recipe_marks(ref.category, ref.number);
}

std::vector<RecipeRef> Library::recipes_of(int category) const {
  std::vector<RecipeRef> refs;
  const catalogue::Category& c = collection(category);
  for (int n = 1; n <= c.recipe_count(); ++n) {
    const int number = category == catalogue::kOwnCategory ? own().collection->number_of(n) : n;
    refs.push_back({category, number, &c.recipe(n)});
  }
  return refs;
}

std::vector<RecipeRef> Library::all_recipes() const {
  std::vector<RecipeRef> all;
  for (int category = 1; category <= catalogue::kOwnCategory; ++category) {
    const auto refs = recipes_of(category);
    all.insert(all.end(), refs.begin(), refs.end());
  }
  return all;
}

std::vector<RecipeRef> Library::book_named(const std::string& name, bool exact) const {
  std::vector<RecipeRef> found;
  for (int category = 1; category < catalogue::kOwnCategory; ++category) {
    const auto refs = matching(recipes_of(category), name, exact);
    found.insert(found.end(), refs.begin(), refs.end());
  }
  return found;
}

std::vector<RecipeRef> Library::own_named(const std::string& name, bool exact) const {
  return matching(recipes_of(catalogue::kOwnCategory), name, exact);
}

std::vector<RecipeRef> Library::recipes_named(const RecipeName& name) const {
  if (name.name.empty()) return {};
  std::optional<Place> place = place_named(name.name);
  if (name.mine) {
    const auto number = whole_number(name.name);
    place = number ? std::optional<Place>(Place{catalogue::kOwnCategory, *number}) : std::nullopt;
  }
  if (place) {
    for (const RecipeRef& ref : recipes_of(place->category)) {
      if (ref.number == place->number) return {ref};
    }
    return {};
  }
  if (name.mine) {
    const auto exact = own_named(name.name, true);
    return exact.empty() ? own_named(name.name, false) : exact;
  }
  if (auto exact = book_named(name.name, true); !exact.empty()) return exact;
  if (auto exact = own_named(name.name, true); !exact.empty()) return exact;
  auto starts = book_named(name.name, false);
  const auto own_starts = own_named(name.name, false);
  starts.insert(starts.end(), own_starts.begin(), own_starts.end());
  return starts;
}

const Library& the_book() {
  static const Library* const book = new Library(std::vector<OwnRecipe>{});
  return *book;
}

std::vector<RecipeRef> Library::recipes_named(std::string_view typed) const {
  return recipes_named(read_recipe_name(typed));
}

}  // namespace shelf
