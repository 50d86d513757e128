// A name or search words as the command line takes them (with no own recipes
// read, so the own collection is empty). Every recipe a name
// finds is named again by its CATEGORY/NUMBER and by nothing else, every
// category a name finds is named again by its word, and each word of a text,
// as a search takes it (whatever quotes, stars or operators it holds), finds
// the text in a full-text index of it, while a word with no terms finds
// nothing. (The search through the whole catalogue is left out: it reads no
// input of its own, and at a few milliseconds a run it would starve the fuzzer.)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/require.h"
#include "shelf/library/full_text.h"
#include "shelf/library/library.h"
#include "shelf/library/names.h"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);

  if (const auto category = shelf::category_named(name)) {
    require(*category >= 1 && *category <= 7, "a category is 1 to 6, or 7 for the own recipes");
    require(shelf::category_named(shelf::category_name(*category).word) == category,
            "a category's word names it");
  }
  for (const shelf::RecipeRef& recipe : shelf::the_book().recipes_named(name)) {
    require(shelf::the_book().recipes_named(recipe.name()) == std::vector<shelf::RecipeRef>{recipe},
            "a recipe's CATEGORY/NUMBER names it alone");
  }

  shelf::MemoryIndex index;
  const shelf::Piece piece[] = {{shelf::PieceKind::line, name}};
  index.add(1, piece);
  std::vector<std::string> words, terms;
  for (std::size_t at = 0; at <= name.size();) {
    const std::size_t end = std::min(name.find(' ', at), name.size());
    words.emplace_back(name.substr(at, end - at));
    for (std::string& term : shelf::index_terms(words.back())) terms.push_back(std::move(term));
    at = end + 1;
  }
  require(terms == shelf::index_terms(name), "a text's terms are its words' one after another");
  for (const std::string& word : words) {
    const bool has_terms = !shelf::index_terms(word).empty();
    require(index.find({word}, shelf::SearchIn::title_and_text).size() == (has_terms ? 1u : 0u),
            "a word of a text finds it, unless the word has no terms");
  }
  return 0;
}
