// The own collection of this run is kept here, made once by load_own_recipes.
#include "shelf/collections.h"

#include <memory>

#include "shelf/output.h"
#include "shelf/own_collection.h"
#include "shelf/own_store.h"

namespace shelf {

namespace {

struct Loaded {
  bool exists = false;
  std::unique_ptr<OwnCollection> recipes;
};

Loaded& loaded() {
  static Loaded own;
  return own;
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

}  // namespace

int load_own_recipes() {
  const auto path = own_file_path();
  if (!path) return kDone;
  OwnFileRead read = read_own_file(*path);
  // A fault leaves before anything is stored, so a refused file changes neither exists nor
  // recipes.
  if (!read.fault.empty()) return refuse(kNotFound, read.fault);
  loaded().exists = read.exists;
  // The assignment destroys an empty collection that own() made earlier, so the load has to come
  // before the first lookup, or references taken from that one would dangle.
  if (read.exists)
    loaded().recipes = std::make_unique<OwnCollection>(std::move(read.parsed.category));
  return kDone;
}

bool own_file_exists() {
  return loaded().exists;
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
