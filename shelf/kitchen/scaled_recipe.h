// A recipe of the catalogue scaled by a factor, as show and print give it:
// under its title and underline one line saying by how much it is scaled and
// that the pan and the times are the original's, then its lines with every
// marked ingredient scaled (shelf/scaling.h) and each line laid out again
// where it has to be (shelf/line_layout.h), and so every amount of its
// method that the recipe files mark. Where the recipe files give the
// recipe a yield, what its method says it makes or serves is scaled too
// ("Makes about 3 doz." at 2 is "Makes about 6 doz.", a count whole). Pan
// sizes, times and everything else that is no marked ingredient stand as
// the book wrote them. A recipe that the recipe files say is made in batches
// (candy, a cooked frosting) says, scaled up, how many to make one after
// another; one that is one piece (a pie, a ring) says, scaled down, to make
// it whole or what a smaller one makes; in a line under the first.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/ingredients.h"
#include "shelf/kitchen/amount.h"
#include "shelf/kitchen/line_layout.h"

namespace shelf {

class ScaledRecipe {
 public:
  // `factor_text` is the factor as the user typed it, for the line under the title.
  // `marks` are the recipe's ingredients by line, its yield (which scales
  // what its method says it makes) and its method's amounts.
  ScaledRecipe(const catalogue::Recipe& recipe, const catalogue::RecipeMarks& marks, Amount factor,
               std::string_view factor_text);
  ScaledRecipe(const ScaledRecipe&) = delete;
  ScaledRecipe& operator=(const ScaledRecipe&) = delete;

  // The scaled recipe; its texts live as long as this does.
  const catalogue::Recipe& recipe() const { return recipe_; }

 private:
  std::string_view kept(std::string text);

  std::deque<std::string> texts_;
  std::vector<catalogue::RecipeLine> lines_;
  catalogue::Recipe recipe_;
};

// The line under a scaled recipe's title.
std::string scale_note(std::string_view factor_text);

// The line that says how the recipe is made at the factor, where it does
// not grow or shrink as one; empty where it does.
std::string piece_note(const catalogue::RecipeMarks& marks, Amount factor);

// The rewrites of what a method line says the recipe makes or serves
// ("Makes about 3 doz.", "Serves 12 to 15."), its numbers scaled.
std::vector<Rewrite> yield_rewrites(std::string_view text, Amount factor);

}  // namespace shelf
