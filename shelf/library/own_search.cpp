// The own file's recipes that a search reads, indexed in memory one by one as
// they are read.
#include "shelf/library/own_search.h"

#include <map>

#include "shelf/commands/output.h"
#include "shelf/library/collections.h"
#include "shelf/library/search.h"

namespace shelf {

int search_own_recipes(const std::vector<std::string>& words, SearchIn where,
                       std::vector<OwnFound>& found) {
  // Every word kept under a term holds the term's start, so a line without
  // one of the starts holds none of the words.
  std::vector<std::string> starts;
  for (const std::string& word : words) {
    for (const std::string& term : index_terms(word)) starts.push_back(term_start(term));
  }
  MemoryIndex index;
  std::map<int, std::string> entries;
  const int refused = each_own_recipe_holding(
      starts, where == SearchIn::ingredients,
      [&](const RecipeRef& recipe, std::span<const catalogue::LineIngredients> ingredients) {
        entries[recipe.number] = recipe.entry();
        index.add(recipe.number, page_pieces(*recipe.recipe, where, ingredients));
      });
  if (refused != kDone) return refused;
  for (FoundPiece& piece : index.find(words, where)) {
    found.push_back({entries[piece.recipe], std::move(piece.text)});
  }
  return kDone;
}

}  // namespace shelf
