// One schema.org Recipe object read into an own recipe, every member kept:
// the ones the recipe has a place for made plain (shelf/formats/plain_text.h),
// the rest, and any of those that gives nothing, left in its `extra` as they
// came. The name may come out empty, and the ingredients and method too:
// json_ld_reading.h says what becomes of such a Recipe.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "shelf/library/own_recipe.h"

namespace shelf {

// Whether the object's "@type" names the type, in any case, alone or in a
// list, plain or as a schema.org address ("http://schema.org/Recipe").
bool is_schema_type(const nlohmann::json& object, std::string_view type);

// Whether the text is an http or https address, in any case, with no blank
// or control character in it.
bool is_web_address(std::string_view text);

OwnRecipe own_recipe_of(const nlohmann::json& recipe);

// The count a yield gives ("12 cookies" 12, "Makes 2 dozen" 24, "Serves
// 4-6" 4), or 0 when it gives none.
int yield_count_of(std::string_view yield);

}  // namespace shelf
