// Reading schema.org Recipe JSON-LD as recipe managers export it and web pages
// carry it: a JSON file holding one Recipe, an array of them, or a "@graph"
// of things among which are Recipes; or a web page whose
// <script type="application/ld+json"> elements hold such JSON. A page is read
// as a browser reads it: in its character set (shelf/formats/page_encoding.h),
// its scripts as the browser finds them (shelf/formats/page_scripts.h). Each
// Recipe is kept whole (shelf/formats/json_ld_recipe.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shelf/library/own_recipe.h"

namespace shelf {

struct ReadRecipes {
  std::vector<OwnRecipe> recipes;
  // The names of the Recipes passed over, beside those read, as they have
  // neither ingredients nor method (a page's teaser of another recipe).
  std::vector<std::string> skipped;
  std::string fault;  // what is wrong with the file, in words; empty when it was read
};

// The Recipes of a file's or page's contents, in their order (one that is
// there twice, once), or what is wrong with it: it is not JSON-LD, holds no
// Recipe, is damaged, has a Recipe without a name, or none with ingredients
// or method. `content_type` is the HTTP Content-Type the contents came with,
// empty for a file.
ReadRecipes read_json_ld(std::string_view contents, std::string_view content_type = {});

}  // namespace shelf
