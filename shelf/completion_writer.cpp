// Run by the build: writes the bash completion from its template, with the
// category words, the titles and menu words that name one recipe, and every
// recipe's CATEGORY/NUMBER, and each title two recipes share with their
// CATEGORY/NUMBER names, put in as words of bash arrays, each between
// single quotes.
//
//   completion_writer TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shelf/library/library.h"
#include "shelf/library/names.h"

namespace {

std::string single_quoted(std::string_view word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

void replace(std::string& text, std::string_view placeholder, const std::string& by) {
  const auto at = text.find(placeholder);
  if (at == std::string::npos) {
    std::cerr << "completion_writer: the template has no " << placeholder << "\n";
    std::exit(1);
  }
  text.replace(at, placeholder.size(), by);
}

// "cookies/19 cakes/24": the names of the recipes a shared title names.
std::string place_names(const std::vector<shelf::RecipeRef>& recipes) {
  std::string names;
  for (const shelf::RecipeRef& ref : recipes) names += (names.empty() ? "" : " ") + ref.name();
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: completion_writer TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  std::string text = contents.str();
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::string categories;
  for (std::string_view word : shelf::category_words()) {
    categories += (categories.empty() ? "" : " ") + single_quoted(word);
  }
  // A title two recipes share is no name the commands take.
  std::set<std::string_view> seen;
  std::string recipes, places, shared;
  for (const shelf::RecipeRef& ref : shelf::the_book().all_recipes()) {
    for (std::string_view words : {ref.recipe->title, ref.recipe->menu_title}) {
      if (!seen.insert(words).second) continue;
      const std::vector<shelf::RecipeRef> named = shelf::the_book().recipes_named(words);
      if (named.size() == 1) {
        recipes += "  " + single_quoted(words) + "\n";
      } else if (words == ref.recipe->title) {
        shared += (shared.empty() ? "" : " ") + single_quoted(words) + " " +
                  single_quoted(place_names(named));
      }
    }
    places += (places.empty() ? "" : " ") + single_quoted(ref.name());
  }
  recipes.pop_back();
  replace(text, "@CATEGORY_WORDS@", categories);
  replace(text, "@RECIPE_NAMES@", recipes);
  replace(text, "@RECIPE_PLACES@", places);
  replace(text, "@SHARED_TITLES@", shared);
  std::ofstream out(argv[2], std::ios::binary);
  out << text;
  return out ? 0 : 1;
}
