// A file given to import: JSON-LD or a web page. Whatever it holds, it is
// either refused with a reason and no recipe, or read into recipes each of
// which, laid out in the book's form, has a title and lines of printable
// ASCII of at most 76 characters, as the book's recipes have.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/recipe_file.h"
#include "fuzz/require.h"
#include "shelf/formats/book_layout.h"
#include "shelf/formats/json_ld_reading.h"

using fuzz::require;

namespace {

bool fits_a_line(std::string_view text) {
  return text.size() <= catalogue::kLongestLine && catalogue::is_printable_ascii(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  const shelf::ReadRecipes read = shelf::read_json_ld(contents);
  require(read.fault.empty() != read.recipes.empty(), "a file gives recipes or a reason, not both");
  for (const shelf::ImportedRecipe& recipe : read.recipes) {
    const shelf::BookRecipe book = shelf::book_layout(recipe);
    require(!book.title.empty() && fits_a_line(book.title), "a title fits a line");
    for (const shelf::BookLine& line : book.lines) {
      require(fits_a_line(line.text), "every line fits the book's width in printable ASCII");
    }
  }
  return 0;
}
