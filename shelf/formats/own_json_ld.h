// An own recipe written back as a schema.org Recipe in JSON-LD, all that it
// keeps: name, description, yield, ingredients, the method (a HowToSection
// of HowToSteps for each part under a heading, HowToSteps for the rest),
// times, categories, keywords, author, the page's address, and the members
// it kept as they came. Read again (shelf/formats/json_ld_reading.h), it is
// the same recipe, field for field.
#pragma once

#include <nlohmann/json.hpp>

#include "shelf/library/own_recipe.h"

namespace shelf {

nlohmann::json own_recipe_json_ld(const OwnRecipe& recipe);

}  // namespace shelf
