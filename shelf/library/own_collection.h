// The user's own recipes laid out in the book's form, as the commands use the
// book's: each a catalogue::Recipe with its lines, its marks (the ingredients
// of each line, the lines that head a part, its yield), and the collection as
// a catalogue::Category, "My Recipes", that prints as a category of the book
// does. Its texts are views of the laid-out recipes it keeps.
#pragma once

#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/ingredients.h"
#include "shelf/formats/book_layout.h"

namespace shelf {

class OwnCollection {
 public:
  static constexpr std::string_view kName = "My Recipes";

  // The recipes of these numbers (in rising order), laid out.
  OwnCollection(std::vector<int> numbers, std::vector<BookRecipe> laid_out);
  OwnCollection(const OwnCollection&) = delete;
  OwnCollection& operator=(const OwnCollection&) = delete;

  const catalogue::Category& category() const { return category_; }
  int recipe_count() const { return category_.recipe_count(); }
  // The number (mine/N) of the collection's recipe 1 to recipe_count().
  int number_of(int index) const;
  // The index 1 to recipe_count() of the recipe mine/N, or 0 when there is none.
  int index_of(int number) const;
  // The marks of the recipe mine/N.
  const catalogue::RecipeMarks& recipe_marks(int number) const;

 private:
  std::vector<int> numbers_;  // each recipe's number, one for each of recipes_
  std::vector<BookRecipe> laid_out_;
  std::vector<catalogue::RecipeLine> lines_;
  std::vector<catalogue::Recipe> recipes_;
  std::vector<catalogue::MarkedIngredient> ingredients_;
  std::vector<catalogue::LineIngredients> by_line_;  // one for each of lines_
  std::vector<int> headings_;                        // each recipe's, one after another
  std::vector<catalogue::RecipeMarks> marks_;        // one for each of recipes_
  catalogue::Category category_;
};

}  // namespace shelf
