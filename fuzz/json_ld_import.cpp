// A file given to import: JSON-LD or a web page. Whatever it holds, it is
// either refused with a reason and no recipe, or read into recipes each of
// which has a name and ingredients or steps; written back as JSON-LD, reads
// again as the same recipe; and, laid out in the book's form and written as
// the own file writes it, is a file the recipe file reader accepts with the
// own recipes' rules, its lines printable ASCII of at most 76 characters.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/require.h"
#include "shelf/formats/book_layout.h"
#include "shelf/formats/json_ld_reading.h"
#include "shelf/formats/own_json_ld.h"
#include "shelf/formats/plain_text.h"
#include "shelf/library/own_file.h"

using fuzz::require;

namespace {

void require_written_back_the_same(const shelf::OwnRecipe& recipe) {
  const shelf::ReadRecipes again = shelf::read_json_ld(shelf::own_recipe_json_ld(recipe).dump());
  require(again.recipes.size() == 1, "a recipe written back reads as one recipe");
  require(again.recipes[0] == recipe, "a recipe written back reads the same, field for field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  const shelf::ReadRecipes read = shelf::read_json_ld(contents);
  require(read.fault.empty() != read.recipes.empty(), "a file gives recipes or a reason, not both");
  shelf::OwnFileText own = shelf::empty_own_file();
  for (const shelf::OwnRecipe& recipe : read.recipes) {
    require(!recipe.name.empty(), "every recipe read has a name");
    require(!recipe.ingredients.empty() || !recipe.method.empty(),
            "every recipe read has ingredients or steps");
    require_written_back_the_same(recipe);
    own.recipes.push_back(
        shelf::recipe_block(shelf::book_layout(shelf::book_ascii_recipe(recipe))));
  }
  const catalogue::ParsedFile parsed =
      shelf::parse_own_file("mine.txt", shelf::own_file_contents(own));
  require(parsed.faults.empty(), "the recipes read make an own file that keeps every rule");
  require(parsed.category.recipes.size() == read.recipes.size(), "every recipe read is in it");
  return 0;
}
