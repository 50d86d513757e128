// The plain text comes from the printout's own walk over the paper lines.
#include "shelf/formats/recipe_text.h"

#include "catalogue/printout.h"

namespace shelf {

std::string recipe_text(const catalogue::Recipe& recipe) {
  std::string text;
  catalogue::for_each_paper_line(recipe, [&](int column, std::string_view line) {
    const auto end = line.find_last_not_of(' ');
    if (end != std::string_view::npos) {
      text.append(static_cast<std::size_t>(column - 1), ' ');
      text.append(line.substr(0, end + 1));
    }
    text += '\n';
  });
  return text;
}

}  // namespace shelf
