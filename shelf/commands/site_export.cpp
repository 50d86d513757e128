// Each recipe page's JSON-LD is the JSON-LD
// export's own for that recipe.
#include "shelf/commands/site_export.h"

#include <cstdio>
#include <cstdlib>

#include "shelf/commands/cookbook_refusal.h"
#include "shelf/formats/cookbook.h"
#include "shelf/formats/json_ld.h"
#include "shelf/formats/site.h"
#include "shelf/library/library.h"

namespace shelf {

namespace {

// Goes back from the cookbook's recipe to the library's reference by name, which works only while
// that name finds exactly one recipe.
std::string json_ld_of(const Library& library, const CookbookRecipe& recipe) {
  const std::vector<RecipeRef> found = library.recipes_named(recipe.name);
  // None or several is a broken assumption of the program, not a mistake in the user's words, so
  // it aborts instead of refusing.
  if (found.size() != 1) {
    std::fprintf(stderr, "shelf: the cookbook's recipe %s is not one recipe\n",
                 recipe.name.c_str());
    std::abort();
  }
  return json_ld_recipe(library, found[0]);
}

}  // namespace

int export_site(const Library& library, const std::vector<std::string_view>& names,
                const std::function<int(const std::vector<ExportFile>&)>& write) {
  const NamedCookbook named = cookbook_named(library, names);
  if (named.fault) return refuse_cookbook_fault(*named.fault);
  // The argument is built before the call, so `write` starts only once cookbook_site has returned.
  return write(cookbook_site(
      named.book, [&](const CookbookRecipe& recipe) { return json_ld_of(library, recipe); }));
}

}  // namespace shelf
