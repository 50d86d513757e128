// The recipe catalogue: six categories of recipes, each recipe with its menu
// words, title, title column, underline and lines, and each line marked for the
// screen, for paper or for both. The data is constant and compiled in from the
// recipe files; the programs only place it. The ingredients the recipe files
// mark are kept apart (catalogue/ingredients.h). The catalogue's texts, lines,
// recipes and categories are places in constant arrays the recipe compiler
// writes (catalogue/text.h, catalogue/items.h): its data holds no pointers.
#pragma once

#include "catalogue/items.h"
#include "catalogue/text.h"

namespace catalogue {

enum class Media { both, screen_only, paper_only };
enum class MenuGap { no, yes };

struct RecipeLine {
  Text text;  // exactly as shown, trailing blanks included; empty is a blank line
  int column = 1;
  Media media = Media::both;

  bool on_screen() const { return media != Media::paper_only; }
  bool on_paper() const { return media != Media::screen_only; }
};

// The lines of every compiled-in recipe, one recipe after another.
extern const RecipeLine kCatalogueLines[];
using RecipeLines = Items<RecipeLine, kCatalogueLines>;

struct Recipe {
  Text menu_title;
  Text title;
  int title_column = 1;
  int underline_length = 0;
  RecipeLines lines;
};

// The recipes of every compiled-in category, one category after another.
extern const Recipe kCatalogueRecipes[];
using Recipes = Items<Recipe, kCatalogueRecipes>;

struct Category {
  int number = 0;
  Text heading;
  Text name;  // in plain words ("Cakes and Frosting"), as its print job is named
  int heading_column = 1;
  MenuGap menu_gap = MenuGap::no;
  Recipes recipes;

  int recipe_count() const { return static_cast<int>(recipes.size()); }
  // The recipe of menu number 1 to recipe_count().
  const Recipe& recipe(int menu_number) const;
  // The number of the menu's "Return To Main Menu" entry.
  int return_entry() const { return recipe_count() + 1; }
};

// The compiled-in categories.
extern const Category kCatalogueCategories[];
using Categories = Items<Category, kCatalogueCategories>;

struct Catalogue {
  Categories categories;
  // The category of number 1 to 6.
  const Category& category(int number) const;
};

const Catalogue& the_catalogue();

}  // namespace catalogue
