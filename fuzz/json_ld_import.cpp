// A file given to import: JSON-LD or a web page. Whatever it holds, it is
// either refused with a reason and no recipe, or read into recipes each of
// which has a name and ingredients or steps; written back as JSON-LD, reads
// again as the same recipe; and, laid out in the book's form, has a title and
// lines of at most 76 display columns.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/recipe_file.h"
#include "fuzz/require.h"
#include "shelf/formats/book_layout.h"
#include "shelf/formats/json_ld_reading.h"
#include "shelf/formats/own_json_ld.h"
#include "shelf/formats/wrapping.h"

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
  for (const shelf::OwnRecipe& recipe : read.recipes) {
    require(!recipe.name.empty(), "every recipe read has a name");
    require(!recipe.ingredients.empty() || !recipe.method.empty(),
            "every recipe read has ingredients or steps");
    require_written_back_the_same(recipe);
    const shelf::BookRecipe book = shelf::book_layout(recipe);
    require(!book.title.empty(), "a recipe laid out has a title");
    require(shelf::display_width(book.title) <= catalogue::kLongestLine, "a title fits a line");
    for (const shelf::BookLine& line : book.lines) {
      require(shelf::display_width(line.text) <= catalogue::kLongestLine,
              "every line fits the book's width");
    }
  }
  return 0;
}
