// The user's own recipes, all of them or those a command read, as the
// commands use the book's: each a
// catalogue::Recipe with its lines, its marks (the ingredients of each line,
// the lines that head a part, its yield), and the
// collection as a catalogue::Category, "My Recipes", that prints as a
// category of the book does. Made from the own file as the reader read it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/ingredients.h"
#include "catalogue/recipe_file.h"

namespace shelf {

class OwnCollection {
 public:
  explicit OwnCollection(catalogue::FileCategory file);
  // The recipes of `file`'s header by their titles alone, numbered from 1,
  // with no lines and no marks; the titles must outlive the collection.
  OwnCollection(catalogue::FileCategory header, const std::vector<std::string_view>& titles);
  OwnCollection(const OwnCollection&) = delete;
  OwnCollection& operator=(const OwnCollection&) = delete;

  const catalogue::Category& category() const { return category_; }
  int recipe_count() const { return category_.recipe_count(); }
  // The number in the file of the collection's recipe 1 to recipe_count(): its
  // place when the whole file was read, else the place of the recipe read on its own.
  int number_of(int index) const;
  // The marks of the recipe of that number in the file.
  const catalogue::RecipeMarks& recipe_marks(int number) const;

 private:
  void make_category();

  catalogue::FileCategory file_;
  std::vector<int> numbers_;  // each recipe's number in the file, one for each of recipes_
  std::vector<catalogue::RecipeLine> lines_;
  std::vector<catalogue::Recipe> recipes_;
  std::vector<catalogue::MarkedIngredient> ingredients_;
  std::vector<catalogue::LineIngredients> by_line_;  // one for each of lines_
  std::vector<int> headings_;                        // each recipe's, one after another
  std::vector<catalogue::RecipeMarks> marks_;        // one for each of recipes_
  catalogue::Category category_;
};

}  // namespace shelf
