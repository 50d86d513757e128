// The own recipes are laid out as they are read, one alone or all at once,
// and kept with their views for the rest of the command. A recipe laid out
// alone keeps that layout when all are read after it, so that each recipe
// has one RecipeRef in a command.
#include "shelf/library/library.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "shelf/formats/book_layout.h"
#include "shelf/formats/output_charset.h"
#include "shelf/library/own_collection.h"

namespace shelf {

namespace {

// An own recipe read and laid out alone.
struct Single {
  OwnRecipe recipe;
  std::unique_ptr<OwnCollection> laid_out;
};

}  // namespace

struct Library::Own {
  bool store_exists = false;
  bool all_read = false;
  std::vector<OwnRecipe> recipes;  // all of them, once all_read
  // RecipeRefs handed out point into this collection, so it must not be laid out again once
  // all_read is set.
  std::unique_ptr<OwnCollection> collection;
  // Keyed by the recipe's own number. A map leaves its entries in place as others are added, so
  // pointers into a Single last as long as the Library.
  std::map<int, Single> singles;
  // Unset until the names are first asked for; an empty list means they were asked for and there
  // are none.
  std::optional<std::vector<KeptRecipe>> names;
};

struct Library::OwnEntry {
  const OwnRecipe* recipe = nullptr;  // null where there is none
  const catalogue::Recipe* laid_out = nullptr;
  const catalogue::RecipeMarks* marks = nullptr;
};

namespace {

enum class Match { none, start, exact };

// The name must be folded already, as only the titles are folded here. Either title can match: an
// equal one decides at once, while a start is kept in case the other title is equal.
Match match(const std::string& name, const RecipeRef& ref) {
  Match best = Match::none;
  for (std::string_view words : {ref.recipe->title, ref.recipe->menu_title}) {
    const std::string candidate = folded_name(words);
    if (candidate == name) return Match::exact;
    if (candidate.starts_with(name)) best = Match::start;
  }
  return best;
}

// A recipe with an equal title counts as exact and not as a start, so the two searches never give
// the same recipe. The order of refs is kept.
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

// Numbers and layouts go in side by side, so that a position in the collection leads to the
// recipe's own number and back. No recipes give an empty collection, not a null one.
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

// Constructors and destructor are defined here because the unique_ptr to Own needs the whole type,
// which the header only declares.
Library::Library() = default;

// With all_read set from the start, the lookups of own recipes find everything in memory and do
// not go to the store.
Library::Library(std::vector<OwnRecipe> own) : from_store_(false) {
  own_ = std::make_unique<Own>();
  own_->store_exists = !own.empty();
  own_->all_read = true;
  // The move comes after the test for empty above and before the layout below, which reads the
  // recipes from their final place.
  own_->recipes = std::move(own);
  own_->collection = laid_out(own_->recipes);
}

Library::~Library() = default;

// The first call opens the store for reading, so what serves the book alone must return before it
// gets here.
Library::Own& Library::own() const {
  if (!own_) {
    own_ = std::make_unique<Own>();
    own_->store_exists = store_for_reading() != nullptr;
  }
  return *own_;
}

// all_read is set last: if the store throws while reading, the next call reads again. Without a
// store the recipes stay empty and an empty collection is laid out, so callers may use collection
// unchecked.
const Library::Own& Library::all_own() const {
  Own& own = this->own();
  if (!own.all_read) {
    if (OwnStore* store = store_for_reading()) own.recipes = store->recipes();
    own.collection = laid_out(own.recipes);
    own.all_read = true;
  }
  return own;
}

// Looks first among the recipes laid out alone, then in the full collection if all are read, and
// only then in the store. The first step comes first so that a recipe already handed out keeps its
// address. A number that is not there gives an entry of nulls and is not remembered.
Library::OwnEntry Library::own_entry(int number) const {
  Own& own = this->own();
  auto single = own.singles.find(number);
  if (single == own.singles.end() && own.all_read) {
    // Positions count from 1 and 0 means no such number, hence the step down by one for the
    // vector. With own recipes 2, 5 and 9, number 5 is at position 2 and recipes[1].
    const int index = own.collection->index_of(number);
    if (index == 0) return {};
    return {&own.recipes[static_cast<std::size_t>(index - 1)],
            &own.collection->category().recipe(index), &own.collection->recipe_marks(number)};
  }
  if (single == own.singles.end()) {
    OwnStore* store = store_for_reading();
    std::optional<OwnRecipe> read = store ? store->recipe(number) : std::nullopt;
    if (!read) return {};
    // Laid out from a copy before the recipe itself is moved into the map.
    std::unique_ptr<OwnCollection> alone = laid_out({*read});
    single = own.singles.emplace(number, Single{std::move(*read), std::move(alone)}).first;
  }
  const OwnCollection& alone = *single->second.laid_out;
  // Alone in its collection the recipe is at position 1, but its marks are still found by its own
  // number.
  return {&single->second.recipe, &alone.category().recipe(1), &alone.recipe_marks(number)};
}

// Taken from the recipes when they are all in memory, otherwise from the store, which gives
// numbers and names without reading the recipes whole.
const std::vector<KeptRecipe>& Library::own_names() const {
  Own& own = this->own();
  if (!own.names) {
    if (own.all_read) {
      own.names.emplace();
      for (const OwnRecipe& recipe : own.recipes)
        own.names->push_back({recipe.number, recipe.name});
    } else {
      OwnStore* store = store_for_reading();
      own.names = store ? store->names() : std::vector<KeptRecipe>{};
    }
  }
  return *own.names;
}

// A store opened for changes serves reading too. While there is no store the pointer stays null,
// and the next call tries to open it again.
OwnStore* Library::store_for_reading() const {
  if (from_store_ && !store_) store_ = OwnStore::open(OwnStore::Access::read);
  return store_.get();
}

OwnStore& Library::store_for_change() {
  if (!store_ || !store_changes_) {
    // The store open for reading is closed before the other is opened, so a pointer got earlier
    // from store_for_reading is no longer valid. If the opening throws, the flag is still unset
    // and a later call starts afresh.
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
  return all_own().recipes;
}

const OwnRecipe* Library::own_recipe(int number) const {
  return own_entry(number).recipe;
}

const catalogue::Category& Library::collection(int number) const {
  return number == catalogue::kOwnCategory ? all_own().collection->category()
                                           : catalogue::the_catalogue().category(number);
}

std::string_view Library::collection_name(int number) const {
  return number == catalogue::kOwnCategory ? OwnCollection::kName
                                           : catalogue::the_catalogue().category(number).name;
}

int Library::recipe_count(int category) const {
  if (category != catalogue::kOwnCategory) return collection(category).recipe_count();
  // What is already in memory is counted, so the count agrees with the list given before;
  // otherwise the store counts without reading names or recipes.
  if (own().all_read || own().names) return static_cast<int>(own_names().size());
  OwnStore* store = store_for_reading();
  return store ? store->count() : 0;
}

std::vector<Library::MenuEntry> Library::menu_of(int category) const {
  std::vector<MenuEntry> menu;
  if (category != catalogue::kOwnCategory) {
    for (const RecipeRef& ref : recipes_of(category))
      menu.push_back({ref.number, std::string(ref.recipe->menu_title)});
    return menu;
  }
  for (const KeptRecipe& kept : own_names())
    menu.push_back({kept.number, book_title(kept.name, terminal_charset())});
  return menu;
}

// Own marks are looked up by number, not through ref.recipe. A ref to an own recipe that is not
// there ends the program, so refs should come from this Library's lookups.
const catalogue::RecipeMarks& Library::recipe_marks(const RecipeRef& ref) const {
  if (ref.category != catalogue::kOwnCategory) {
    return catalogue::recipe_marks(ref.category, ref.number);
  }
  const OwnEntry entry = own_entry(ref.number);
  if (!entry.marks) {
    std::fprintf(stderr, "shelf: there is no own recipe %d\n", ref.number);
    std::abort();
  }
  return *entry.marks;
}

std::vector<RecipeRef> Library::recipes_of(int category) const {
  std::vector<RecipeRef> refs;
  const catalogue::Category& c = collection(category);
  for (int n = 1; n <= c.recipe_count(); ++n) {
    if (category != catalogue::kOwnCategory) {
      refs.push_back({category, n, &c.recipe(n)});
      continue;
    }
    // Own numbers can have gaps, so the position is turned into a number first: with 2, 5 and 9,
    // position 2 is mine/5. Going through own_entry gives the layout made alone where there is
    // one, so that refs to one recipe compare equal.
    const int number = all_own().collection->number_of(n);
    refs.push_back({category, number, own_entry(number).laid_out});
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

// Stops before the own category, so a search of the book does not open the store.
std::vector<RecipeRef> Library::book_named(const std::string& name, bool exact) const {
  std::vector<RecipeRef> found;
  for (int category = 1; category < catalogue::kOwnCategory; ++category) {
    const auto refs = matching(recipes_of(category), name, exact);
    found.insert(found.end(), refs.begin(), refs.end());
  }
  return found;
}

// Titles are made from the names alone, and only the recipes that match are then read whole. A
// damaged recipe therefore does not disturb a search for another.
std::vector<RecipeRef> Library::own_named(const std::string& name, bool exact) const {
  std::vector<int> numbers;
  for (const KeptRecipe& kept : own_names()) {
    const std::string title = folded_name(book_title(kept.name, terminal_charset()));
    if (exact ? title == name : title != name && title.starts_with(name)) {
      numbers.push_back(kept.number);
    }
  }
  std::vector<RecipeRef> found;
  for (const int number : numbers) {
    // A recipe whose name was listed but which the store no longer gives is left out.
    if (const OwnEntry entry = own_entry(number); entry.recipe) {
      found.push_back({catalogue::kOwnCategory, number, entry.laid_out});
    }
  }
  return found;
}

std::vector<RecipeRef> Library::recipes_named(const RecipeName& name) const {
  // Each title starts with an empty name, so without this an empty name would match them all.
  if (name.name.empty()) return {};
  std::optional<Place> place = place_named(name.name);
  // After "mine/" only a plain number is a place. "mine/cakes/29" leaves "cakes/29", whose place
  // in the book is dropped here; it is then sought as an own title.
  if (name.mine) {
    const auto number = whole_number(name.name);
    place = number ? std::optional<Place>(Place{catalogue::kOwnCategory, *number}) : std::nullopt;
  }
  if (place && place->category == catalogue::kOwnCategory) {
    const OwnEntry entry = own_entry(place->number);
    if (!entry.recipe) return {};
    return {{catalogue::kOwnCategory, place->number, entry.laid_out}};
  }
  // A place decides the matter: if its number is not in the category the answer is none, and
  // titles are not tried.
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
  // Each step runs only if those before found nothing. "carrot cake" stops at the book's cakes/29,
  // while "carrot" equals no title and gathers the starts of both, cakes/29 and then mine/2.
  if (auto exact = book_named(name.name, true); !exact.empty()) return exact;
  if (auto exact = own_named(name.name, true); !exact.empty()) return exact;
  auto starts = book_named(name.name, false);
  const auto own_starts = own_named(name.name, false);
  starts.insert(starts.end(), own_starts.begin(), own_starts.end());
  return starts;
}

// Never deleted, so refs into it hold until the program ends, even while other statics are
// destroyed.
const Library& the_book() {
  static const Library* const book = new Library(std::vector<OwnRecipe>{});
  return *book;
}

std::vector<RecipeRef> Library::recipes_named(std::string_view typed) const {
  return recipes_named(read_recipe_name(typed));
}

}  // namespace shelf
