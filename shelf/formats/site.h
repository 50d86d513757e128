// The cookbook as a static web site, read from its folder with no server and
// no network: index.html with the book's title and its parts, a page for each
// part listing its recipes, a page for each recipe that carries its
// schema.org Recipe JSON-LD for recipe managers to import, book.html with
// every recipe to print at once, and style.css. File names come from the
// recipes' names ("cakes/29" is cakes-29.html), never from their titles;
// every text is HTML-escaped and no page holds a script that runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shelf/formats/cookbook.h"
#include "shelf/formats/export_folder.h"

namespace shelf {

// A recipe's schema.org Recipe JSON-LD, as the JSON-LD export writes it.
using RecipeJsonLd = std::function<std::string(const CookbookRecipe&)>;

// The site's files, in the order they are written.
std::vector<ExportFile> cookbook_site(const Cookbook& book, const RecipeJsonLd& json_ld_of);

// "cakes/29" -> "cakes-29.html".
std::string recipe_page_name(std::string_view recipe_name);

}  // namespace shelf
