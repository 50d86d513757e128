// A recipe's method as the cook reads it, from its paper lines and the marks
// of the recipe files: steps that never end mid-sentence, parts under their
// headings ("TOPPING", "FROSTING"), and the ingredients in each step where
// the step names them. The JSON-LD and Cooklang exports both write it.
//
// A step is a paragraph of the method: it runs over line breaks and ends at an
// empty line, a heading, or where the words go on after a list of ingredients.
// A line that names a step for the ingredients under it ("SIFT and blend in",
// "Roll balls in a mixture of") takes them into its step, joined by commas; a
// method line that names an ingredient keeps it in place. Ingredient lines
// that no step names are a list of their own, which only Cooklang writes,
// having no other place for ingredients.
#pragma once

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/ingredients.h"

namespace shelf {

// Words of the book, or one of its ingredients (`ingredient` set, `text` its text).
struct StepPiece {
  std::string text;
  const catalogue::MarkedIngredient* ingredient = nullptr;
};

struct Step {
  std::vector<StepPiece> pieces;
  bool list_only = false;  // ingredients no step names, in the order of the book
};

struct RecipePart {
  std::string name;  // the heading; empty for the steps before the first one
  std::vector<Step> steps;
};

// The parts of the recipe's method in order; the first has no name (and may
// have no steps, when the recipe begins with a heading).
std::vector<RecipePart> recipe_method(const catalogue::Recipe& recipe,
                                      const catalogue::RecipeMarks& marks);

// The step's pieces one after another, with one blank between words.
std::string step_text(const Step& step);

}  // namespace shelf
