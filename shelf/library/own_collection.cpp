// Every line, recipe, ingredient and heading is in one vector of its kind,
// each made at its full size before anything points into it.
#include "shelf/library/own_collection.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace shelf {

namespace {

catalogue::Media media_of(char media) {
  return media == 's'   ? catalogue::Media::screen_only
         : media == 'p' ? catalogue::Media::paper_only
                        : catalogue::Media::both;
}

}  // namespace

OwnCollection::OwnCollection(catalogue::FileCategory file) : file_(std::move(file)) {
  std::size_t line_count = 0, ingredient_count = 0, heading_count = 0;
  for (const catalogue::FileRecipe& r : file_.recipes) {
    line_count += r.lines.size();
    for (const catalogue::FileLine& l : r.lines) {
      ingredient_count += l.ingredients.size();
      heading_count += l.heading ? 1 : 0;
    }
  }
  lines_.reserve(line_count);
  by_line_.reserve(line_count);
  ingredients_.reserve(ingredient_count);
  headings_.reserve(heading_count);
  recipes_.reserve(file_.recipes.size());
  marks_.reserve(file_.recipes.size());
  numbers_.reserve(file_.recipes.size());
  for (const catalogue::FileRecipe& r : file_.recipes) {
    const std::size_t first_line = lines_.size(), first_heading = headings_.size();
    for (const catalogue::FileLine& l : r.lines) {
      if (l.heading) headings_.push_back(static_cast<int>(lines_.size() - first_line));
      lines_.push_back({l.text, l.column, media_of(l.media)});
      const std::size_t first_ingredient = ingredients_.size();
      for (const catalogue::PlacedIngredient& i : l.ingredients) {
        ingredients_.push_back({i.text, i.column, l.whole_counts});
      }
      by_line_.push_back(std::span(ingredients_).subspan(first_ingredient, l.ingredients.size()));
    }
    recipes_.push_back({r.menu_title, r.title, r.title_column, r.underline_length,
                        std::span(lines_).subspan(first_line, r.lines.size())});
    numbers_.push_back(r.number);
    marks_.push_back({std::span(by_line_).subspan(first_line, r.lines.size()),
                      std::span(headings_).subspan(first_heading, headings_.size() - first_heading),
                      r.yield});
  }
  make_category();
}

OwnCollection::OwnCollection(catalogue::FileCategory header,
                             const std::vector<std::string_view>& titles)
    : file_(std::move(header)) {
  recipes_.reserve(titles.size());
  numbers_.reserve(titles.size());
  for (std::string_view title : titles) {
    recipes_.push_back({title, title, 0, 0, {}});
    numbers_.push_back(static_cast<int>(recipes_.size()));
  }
  make_category();
}

void OwnCollection::make_category() {
  category_ = {catalogue::kOwnCategory, file_.heading,          file_.name,
               file_.heading_column,    catalogue::MenuGap::no, recipes_};
}

int OwnCollection::number_of(int index) const {
  category_.recipe(index);  // aborts for one that is not there
  return numbers_[static_cast<std::size_t>(index - 1)];
}

const catalogue::RecipeMarks& OwnCollection::recipe_marks(int number) const {
  const auto found = std::lower_bound(numbers_.begin(), numbers_.end(), number);
  if (found == numbers_.end() || *found != number || marks_.empty()) {
    std::fprintf(stderr, "shelf: no own recipe %d was read\n", number);
    std::abort();
  }
  return marks_[static_cast<std::size_t>(found - numbers_.begin())];
}

}  // namespace shelf
