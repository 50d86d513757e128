// The recipe catalogue: six categories of recipes, each recipe with its menu
// words, title, title column, underline and lines, and each line marked for the
// screen, for paper or for both. The data is constant and compiled in from the
// recipe files; the programs only place it. The ingredients the recipe files
// mark are kept apart (catalogue/ingredients.h).
#pragma once

#include <span>
#include <string_view>

namespace catalogue {

enum class Media { both, screen_only, paper_only };
enum class MenuGap { no, yes };

struct RecipeLine {
  std::string_view text;  // exactly as shown, trailing blanks included; empty is a blank line
  int column = 1;
  Media media = Media::both;

  bool on_screen() const { return media != Media::paper_only; }
  bool on_paper() const { return media != Media::screen_only; }
};

struct Recipe {
  std::string_view menu_title;
  std::string_view title;
  int title_column = 1;
  int underline_length = 0;
  std::span<const RecipeLine> lines;
};

struct Category {
  int number = 0;
  std::string_view heading;
  std::string_view name;  // in plain words ("Cakes and Frosting"), as its print job is named
  int heading_column = 1;
  MenuGap menu_gap = MenuGap::no;
  std::span<const Recipe> recipes;

  int recipe_count() const { return static_cast<int>(recipes.size()); }
  // The recipe of menu number 1 to recipe_count().
  const Recipe& recipe(int menu_number) const;
  // The number of the menu's "Return To Main Menu" entry.
  int return_entry() const { return recipe_count() + 1; }
};

struct Catalogue {
  std::span<const Category> categories;
  // The category of number 1 to 6.
  const Category& category(int number) const;
};

const Catalogue& the_catalogue();

}  // namespace catalogue
