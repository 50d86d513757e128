// A recipe file as the recipe compiler reads it, with its settings, line
// markers and ingredient marks. A file read without a fault keeps the rules
// the compiler relies on: every line fits its 76 columns in printable ASCII,
// every ingredient stands in its line's text at the column it is listed with,
// and a heading has a name.
#include "catalogue/recipe_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/require.h"

namespace {

using fuzz::require;

void check_line(const catalogue::FileLine& line) {
  require(line.column >= 1 &&
              line.column - 1 + static_cast<int>(line.text.size()) <= catalogue::kLongestLine,
          "a line fits its 76 columns");
  for (unsigned char c : line.text) require(c >= 32 && c <= 126, "a line is printable ASCII");
  for (const catalogue::PlacedIngredient& ingredient : line.ingredients) {
    const int at = ingredient.column - line.column;
    require(!ingredient.text.empty() && at >= 0 &&
                std::string_view(line.text)
                    .substr(static_cast<std::size_t>(at))
                    .starts_with(ingredient.text),
            "an ingredient stands in its line at its column");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  const catalogue::ParsedFile parsed = catalogue::parse_recipe_file("fuzz.txt", contents);
  catalogue::printed_line_count(parsed.category);
  if (!parsed.faults.empty()) return 0;
  for (const catalogue::FileRecipe& recipe : parsed.category.recipes) {
    for (const catalogue::FileLine& line : recipe.lines) check_line(line);
  }
  return 0;
}
