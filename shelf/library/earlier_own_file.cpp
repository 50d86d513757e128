// An empty line ends a part of the method: the lines after it begin a new one,
// under the heading that stands first, or under none.
#include "shelf/library/earlier_own_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace shelf {

namespace {

// Trims spaces only, not tabs. A text of nothing but spaces comes back empty, which own_recipe_of
// takes for an empty line.
std::string without_outer_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

OwnRecipe own_recipe_of(const catalogue::FileRecipe& file, std::string_view source) {
  OwnRecipe recipe;
  recipe.number = file.number;
  recipe.name = std::string(file.title);
  recipe.yield = std::string(file.yield);
  recipe.source = std::string(source);
  bool part_ended = true;
  for (const catalogue::FileLine& line : file.lines) {
    const std::string text = without_outer_blanks(line.text);
    // Tested first, so an ingredient between two steps neither ends a part nor begins one.
    if (!line.ingredients.empty()) {
      recipe.ingredients.push_back(text);
    } else if (text.empty()) {
      // Only noted here, so several empty lines in a row, or one at the end, leave no part without
      // content.
      part_ended = true;
    } else if (line.heading || part_ended || recipe.method.empty()) {
      // A heading opens its part with no steps yet; plain text that opens one gets the heading ""
      // and is itself the first step.
      recipe.method.push_back({line.heading ? text : "", {}});
      if (!line.heading) recipe.method.back().steps.push_back(text);
      part_ended = false;
    } else {
      recipe.method.back().steps.push_back(text);
    }
  }
  return recipe;
}

}  // namespace

EarlierOwnFile earlier_own_recipes(std::string_view file_name, std::string_view contents) {
  EarlierOwnFile earlier;
  earlier.exists = true;
  const catalogue::ParsedFile parsed =
      catalogue::parse_recipe_file(file_name, contents, catalogue::FileRules::own);
  // One fault refuses the whole file: the recipes that did parse are not handed over, and only the
  // first fault is told.
  if (!parsed.faults.empty()) {
    earlier.fault = parsed.faults.front();
    return earlier;
  }
  for (const catalogue::FileRecipe& recipe : parsed.category.recipes) {
    // The source is the fixed name, whatever path was given; `file_name` goes to the parser alone.
    earlier.recipes.push_back(own_recipe_of(recipe, kEarlierOwnFileName));
  }
  return earlier;
}

EarlierOwnFile read_earlier_own_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    EarlierOwnFile none;
    // A missing file is no fault: `exists` stays false and `fault` empty. Another error, such as a
    // refused permission, counts as a file that exists but cannot be read.
    if (errno != ENOENT) {
      none.exists = true;
      none.fault = path + ": cannot be read: " + std::strerror(errno);
    }
    return none;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  if (in.bad()) return {true, {}, path + ": cannot be read: " + std::strerror(errno)};
  return earlier_own_recipes(path, contents.str());
}

}  // namespace shelf
