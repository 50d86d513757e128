// A name or search words as the command line takes them (with no own recipes
// read, so the own collection is empty). Every recipe a name
// finds is named again by its CATEGORY/NUMBER and by nothing else, every
// category a name finds is named again by its word, and the words a search
// looks for are lower-case letters and digits that the text holds. (The search
// through the whole catalogue is left out: it reads no input of its own, and
// at a few milliseconds a run it would starve the fuzzer.)
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/require.h"
#include "shelf/library/library.h"
#include "shelf/library/names.h"
#include "shelf/library/search.h"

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

  for (const std::string& word : shelf::words_of(name)) {
    for (unsigned char c : word) {
      require(std::isalnum(c) && !std::isupper(c),
              "a search word is lower-case letters and digits");
    }
    require(!word.empty() && shelf::holds_word(name, word), "a text holds each of its words");
    require(shelf::holds_word(word + "es", word), "a word finds its plural");
  }
  return 0;
}
