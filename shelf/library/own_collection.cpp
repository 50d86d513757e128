// Every line, recipe, ingredient and heading is in one vector of its kind,
// each made at its full size before anything points into it. An ingredient
// line names one ingredient, the whole line without its outer blanks.
#include "shelf/library/own_collection.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "catalogue/recipe_file.h"
#include "shelf/formats/wrapping.h"

namespace shelf {

namespace {

// Builds the catalogue's form of the user's recipes once, in the constructor, as flat vectors with
// spans into them, one span set for each recipe. After that nothing changes, and the other methods
// only translate between a recipe's number, which may have gaps, and its index from 1, which has
// none.
constexpr std::string_view kHeading = "MY RECIPES";
constexpr int kHeadingColumn = 35;

}  // namespace

OwnCollection::OwnCollection(std::vector<int> numbers, std::vector<BookRecipe> laid_out)
    : numbers_(std::move(numbers)), laid_out_(std::move(laid_out)) {
  std::size_t line_count = 0;
  for (const BookRecipe& r : laid_out_) line_count += r.lines.size();
  // A line adds at most one ingredient and one heading, so the line count is enough room for all
  // four vectors. Growing past it would move the elements and leave the earlier spans dangling.
  lines_.reserve(line_count);
  by_line_.reserve(line_count);
  ingredients_.reserve(line_count);
  headings_.reserve(line_count);
  recipes_.reserve(laid_out_.size());
  marks_.reserve(laid_out_.size());
  // Reads the member, not the parameter it was moved from, since the views made here must last as
  // long as the object.
  for (const BookRecipe& r : laid_out_) {
    const std::size_t first_line = lines_.size(), first_heading = headings_.size();
    for (const BookLine& l : r.lines) {
      // Taken before the line is added, so it counts from 0 within the recipe: a heading on its
      // third line is 2.
      if (l.heading) headings_.push_back(static_cast<int>(lines_.size() - first_line));
      lines_.push_back({l.text, 1, catalogue::Media::both});
      const std::size_t first_ingredient = ingredients_.size();
      const auto start = l.text.find_first_not_of(' ');
      // A blank line marked as an ingredient adds none, yet still gets an empty span below, which
      // keeps by_line_ in step with lines_.
      if (l.ingredient && start != std::string::npos) {
        const std::string_view text(l.text);
        // For "  1 cup Sugar " start is 2 and the last character stands at 12, giving 11
        // characters at column 3.
        ingredients_.push_back({text.substr(start, text.find_last_not_of(' ') - start + 1),
                                static_cast<int>(start) + 1, l.whole_counts});
      }
      by_line_.push_back(std::span(ingredients_)
                             .subspan(first_ingredient, ingredients_.size() - first_ingredient));
    }
    recipes_.push_back({r.title, r.title, r.title_column, static_cast<int>(display_width(r.title)),
                        std::span(lines_).subspan(first_line, r.lines.size())});
    marks_.push_back({std::span(by_line_).subspan(first_line, r.lines.size()),
                      std::span(headings_).subspan(first_heading, headings_.size() - first_heading),
                      r.yield});
  }
  category_ = {catalogue::kOwnCategory, kHeading, kName, kHeadingColumn,
               catalogue::MenuGap::no,  recipes_};
}

int OwnCollection::number_of(int index) const {
  category_.recipe(index);  // aborts for one that is not there
  return numbers_[static_cast<std::size_t>(index - 1)];
}

int OwnCollection::index_of(int number) const {
  // The search relies on numbers_ rising. With 1, 4, 6 the number 4 gives index 2, while 5 lands
  // on 6 and gives 0.
  const auto found = std::lower_bound(numbers_.begin(), numbers_.end(), number);
  if (found == numbers_.end() || *found != number) return 0;
  return static_cast<int>(found - numbers_.begin()) + 1;
}

const catalogue::RecipeMarks& OwnCollection::recipe_marks(int number) const {
  const int index = index_of(number);
  // Caught before the subtraction below, which would turn 0 into a huge subscript.
  if (index == 0) {
    std::fprintf(stderr, "shelf: there is no own recipe %d\n", number);
    std::abort();
  }
  return marks_[static_cast<std::size_t>(index - 1)];
}

}  // namespace shelf
