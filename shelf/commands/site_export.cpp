// The names are refused as the other commands refuse a name that names
// nothing or several recipes; each recipe page's JSON-LD is the JSON-LD
// export's own for that recipe.
#include "shelf/commands/site_export.h"

#include <cstdio>
#include <cstdlib>

#include "shelf/commands/output.h"
#include "shelf/commands/own_commands.h"
#include "shelf/formats/cookbook.h"
#include "shelf/formats/export_folder.h"
#include "shelf/formats/json_ld.h"
#include "shelf/formats/site.h"
#include "shelf/library/names.h"

namespace shelf {

namespace {

int refused(const CookbookFault& fault) {
  switch (fault.kind) {
    case CookbookFault::Kind::no_own_recipes:
      return refuse_no_own_recipes();
    case CookbookFault::Kind::ambiguous: {
      std::string candidates;
      for (const std::string& name : fault.meant)
        candidates += (candidates.empty() ? "" : ", ") + name;
      return refuse(kAmbiguous, shown(fault.name) + " names " + std::to_string(fault.meant.size()) +
                                    " recipes: " + candidates);
    }
    case CookbookFault::Kind::unknown:
      break;
  }
  return refuse(kNotFound, "no category or recipe is called " + shown(fault.name) +
                               " (see ovencraftworks list)");
}

std::string json_ld_of(const CookbookRecipe& recipe) {
  const std::vector<RecipeRef> found = recipes_named(recipe.name);
  if (found.size() != 1) {
    std::fprintf(stderr, "shelf: the cookbook's recipe %s is not one recipe\n",
                 recipe.name.c_str());
    std::abort();
  }
  return json_ld_recipe(found[0]);
}

}  // namespace

int export_site(const std::vector<std::string_view>& names, const std::string& folder) {
  const NamedCookbook named = cookbook_named(names);
  if (named.fault) return refused(*named.fault);
  const std::string refusal = write_export_files(folder, cookbook_site(named.book, json_ld_of));
  return refusal.empty() ? kDone : refuse(kNotFound, refusal);
}

}  // namespace shelf
