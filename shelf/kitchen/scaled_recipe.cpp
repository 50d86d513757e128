// Each line's marked ingredients are rewritten in place and the line laid out again.
#include "shelf/kitchen/scaled_recipe.h"

#include <cstdio>
#include <cstdlib>

#include "shelf/kitchen/line_layout.h"
#include "shelf/kitchen/scaling.h"

namespace shelf {

std::string scale_note(std::string_view factor_text) {
  return "Scaled by " + std::string(factor_text) +
         ": the pan size and the times are the original's.";
}

std::string_view ScaledRecipe::kept(std::string text) {
  return texts_.emplace_back(std::move(text));
}

ScaledRecipe::ScaledRecipe(const catalogue::Recipe& recipe,
                           std::span<const catalogue::LineIngredients> by_line, Amount factor,
                           std::string_view factor_text) {
  lines_.push_back({kept(scale_note(factor_text)), 1, catalogue::Media::both});
  std::vector<std::string_view> ingredients;
  for (const catalogue::LineIngredients& line : by_line) {
    for (const catalogue::MarkedIngredient& ingredient : line)
      ingredients.push_back(ingredient.text);
  }
  const Spellings spellings = spellings_of(ingredients);
  for (std::size_t i = 0; i < recipe.lines.size(); ++i) {
    const catalogue::RecipeLine& line = recipe.lines[i];
    std::vector<Rewrite> rewrites;
    for (const catalogue::MarkedIngredient& ingredient :
         i < by_line.size() ? by_line[i] : catalogue::LineIngredients{}) {
      const std::size_t at = static_cast<std::size_t>(ingredient.column - line.column);
      if (line.text.substr(at, ingredient.text.size()) != ingredient.text) {
        std::fprintf(stderr, "shelf: the ingredient '%.*s' is not where its mark says\n",
                     static_cast<int>(ingredient.text.size()), ingredient.text.data());
        std::abort();
      }
      rewrites.push_back(
          {at, ingredient.text.size(),
           scaled_ingredient(ingredient.text, factor,
                             ingredient.whole_count ? Count::whole : Count::any, spellings)});
    }
    for (std::string& text : laid_out(line.text, line.column, rewrites)) {
      lines_.push_back({kept(std::move(text)), line.column, line.media});
    }
  }
  recipe_ = {recipe.menu_title, recipe.title, recipe.title_column, recipe.underline_length, lines_};
}

}  // namespace shelf
