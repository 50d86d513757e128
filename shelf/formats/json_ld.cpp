// Written with nlohmann's JSON library from the recipe's method and marks;
// an own recipe as it is kept, all of it.
#include "shelf/formats/json_ld.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "catalogue/ingredient_parts.h"
#include "catalogue/ingredients.h"
#include "shelf/formats/method.h"
#include "shelf/formats/own_json_ld.h"
#include "shelf/library/library.h"

namespace shelf {

namespace {

// A step marked list_only is passed over, so a part holding nothing else gives an empty array, by
// which instructions() knows to leave out its section.
nlohmann::json steps_of(const RecipePart& part) {
  nlohmann::json steps = nlohmann::json::array();
  for (const Step& step : part.steps) {
    if (step.list_only) continue;
    steps.push_back(
        {{"@type", "HowToStep"}, {"text", catalogue::with_usual_units(step_text(step))}});
  }
  return steps;
}

// Keeps the parts in their order. Steps of a part without a name go straight into the array, so
// one such part followed by "Dough" gives plain HowToStep objects and then one HowToSection.
nlohmann::json instructions(const catalogue::Recipe& recipe, const catalogue::RecipeMarks& marks) {
  // Made as an array from the start: a default json value is null, and a recipe without steps
  // would be written with null instead of [].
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

// An own recipe is looked up by its number and written by own_recipe_json_ld. Any other ref, or an
// own one the library does not find, goes on below, where ref.recipe must not be null.
nlohmann::json recipe_object(const Library& library, const RecipeRef& ref) {
  if (ref.category == catalogue::kOwnCategory) {
    if (const OwnRecipe* own = library.own_recipe(ref.number)) return own_recipe_json_ld(*own);
  }
  const catalogue::Recipe& recipe = *ref.recipe;
  const catalogue::RecipeMarks& marks = library.recipe_marks(ref);
  nlohmann::json object = {
      {"@context", "https://schema.org"},
      {"@type", "Recipe"},
      {"name", recipe.title},
      {"recipeCategory", library.collection_name(ref.category)},
      {"recipeIngredient", nlohmann::json::array()},
      {"recipeInstructions", instructions(recipe, marks)},
  };
  for (std::string_view ingredient : catalogue::paper_ingredients(recipe, marks.lines)) {
    object["recipeIngredient"].push_back(catalogue::with_usual_units(ingredient));
  }
  if (!marks.yield.empty()) object["recipeYield"] = marks.yield;
  return object;
}

// The JSON text with DEL and the C1 controls escaped too, which JSON allows
// raw but a terminal would act on; the value is the same.
std::string escaped_controls(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t at = 0; at < json.size(); ++at) {
    const auto c = static_cast<unsigned char>(json[at]);
    const auto next = at + 1 < json.size() ? static_cast<unsigned char>(json[at + 1]) : 0;
    if (c == 0x7F || (c == 0xC2 && next >= 0x80 && next < 0xA0)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c == 0x7F ? 0x7Fu : next);
      out += escape;
      // Steps over the second byte of a C1 control, which the escape already stands for.
      at += c == 0x7F ? 0 : 1;
    } else {
      out += json[at];
    }
  }
  return out;
}

}  // namespace

std::string json_ld(const Library& library, const std::vector<RecipeRef>& recipes) {
  nlohmann::json all = nlohmann::json::array();
  for (const RecipeRef& ref : recipes) all.push_back(recipe_object(library, ref));
  // With `replace`, bytes that are not UTF-8 become U+FFFD where dump would otherwise throw. The
  // escaping must follow the dump, which would double the backslashes of escapes put in before it.
  return escaped_controls(all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)) + "\n";
}

std::string json_ld_recipe(const Library& library, const RecipeRef& recipe) {
  return escaped_controls(
      recipe_object(library, recipe).dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace shelf
