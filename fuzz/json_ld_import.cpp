// A file given to import: JSON-LD or a web page. Whatever it holds, it is
// either refused with a reason and no recipe, or read into recipes each of
// which, laid out in the book's form and written as the own file writes it,
// is a file the recipe file reader accepts with the own recipes' rules, its
// lines printable ASCII of at most 76 characters.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/require.h"
#include "shelf/formats/book_layout.h"
#include "shelf/formats/json_ld_reading.h"
#include "shelf/formats/plain_text.h"
#include "shelf/library/own_file.h"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  const shelf::ReadRecipes read = shelf::read_json_ld(contents);
  require(read.fault.empty() != read.recipes.empty(), "a file gives recipes or a reason, not both");
  shelf::OwnFileText own = shelf::empty_own_file();
  for (const shelf::OwnRecipe& recipe : read.recipes) {
    own.recipes.push_back(
        shelf::recipe_block(shelf::book_layout(shelf::book_ascii_recipe(recipe))));
  }
  const catalogue::ParsedFile parsed =
      shelf::parse_own_file("mine.txt", shelf::own_file_contents(own));
  require(parsed.faults.empty(), "the recipes read make an own file that keeps every rule");
  require(parsed.category.recipes.size() == read.recipes.size(), "every recipe read is in it");
  return 0;
}
