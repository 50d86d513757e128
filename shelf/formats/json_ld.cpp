// Written with nlohmann's JSON library from the recipe's method and marks.
#include "shelf/formats/json_ld.h"

#include <nlohmann/json.hpp>

#include "catalogue/ingredient_parts.h"
#include "catalogue/ingredients.h"
#include "shelf/formats/method.h"
#include "shelf/library/library.h"

namespace shelf {

namespace {

nlohmann::json steps_of(const RecipePart& part) {
  nlohmann::json steps = nlohmann::json::array();
  for (const Step& step : part.steps) {
    if (step.list_only) continue;
    steps.push_back(
        {{"@type", "HowToStep"}, {"text", catalogue::with_usual_units(step_text(step))}});
  }
  return steps;
}

nlohmann::json instructions(const catalogue::Recipe& recipe, const catalogue::RecipeMarks& marks) {
  nlohmann::json all = nlohmann::json::array();
  for (const RecipePart& part : recipe_method(recipe, marks)) {
    nlohmann::json steps = steps_of(part);
    if (part.name.empty()) {
      for (auto& step : steps) all.push_back(std::move(step));
    } else if (!steps.empty()) {
      all.push_back({{"@type", "HowToSection"}, {"name", part.name}, {"itemListElement", steps}});
    }
  }
  return all;
}

nlohmann::json recipe_object(const Library& library, const RecipeRef& ref) {
  const catalogue::Recipe& recipe = *ref.recipe;
  const catalogue::RecipeMarks& marks = library.recipe_marks(ref);
  nlohmann::json object = {
      {"@context", "https://schema.org"},
      {"@type", "Recipe"},
      {"name", recipe.title},
      {"recipeCategory", library.collection(ref.category).name},
      {"recipeIngredient", nlohmann::json::array()},
      {"recipeInstructions", instructions(recipe, marks)},
  };
  for (std::string_view ingredient : catalogue::paper_ingredients(recipe, marks.lines)) {
    object["recipeIngredient"].push_back(catalogue::with_usual_units(ingredient));
  }
  if (!marks.yield.empty()) object["recipeYield"] = marks.yield;
  return object;
}

}  // namespace

std::string json_ld(const Library& library, const std::vector<RecipeRef>& recipes) {
  nlohmann::json all = nlohmann::json::array();
  for (const RecipeRef& ref : recipes) all.push_back(recipe_object(library, ref));
  return all.dump(2) + "\n";
}

}  // namespace shelf
