// The blocks are found by line number, so the text is never parsed twice over.
#include "shelf/library/own_file.h"

namespace shelf {

// Handles the own file as a header and a list of text blocks that callers may add to, drop or
// reorder. A file is first read by parse_own_file, whose line numbers tell split_own_file where to
// cut; own_file_contents then joins the blocks and numbers them by position. A new recipe enters
// the list through recipe_block.
OwnFileText empty_own_file() {
  return {
      "# Your own recipes for Ovencraftworks, in the format of the book's recipe\n"
      "# files. `ovencraftworks import FILE` adds to them, `ovencraftworks remove\n"
      "# mine/N` takes one out; the recipes are numbered in the order they stand.\n"
      "category 7: MY RECIPES\n"
      "name: My Recipes\n"
      "heading column: 35\n"
      "menu gap: no\n\n",
      {}};
}

OwnFileText split_own_file(std::string_view contents, const catalogue::FileCategory& parsed) {
  OwnFileText file;
  std::size_t recipe = 0;  // the recipe whose lines are being read; 0 for the header
  int line_number = 0;
  while (!contents.empty()) {
    const auto end = contents.find('\n');
    const std::string_view line =
        end == std::string_view::npos ? contents : contents.substr(0, end + 1);
    contents.remove_prefix(line.size());
    ++line_number;
    // Only the next recipe is waited for, so the parsed recipes must stand in rising order of
    // source_line, counted from 1, and come from this same text.
    if (recipe < parsed.recipes.size() && parsed.recipes[recipe].source_line == line_number) {
      file.recipes.emplace_back();
      ++recipe;
    }
    std::string& into = file.recipes.empty() ? file.header : file.recipes.back();
    into += line;
    // A last line without a line feed gets one, or a block placed after it would run on in the
    // same line.
    if (!line.ends_with('\n')) into += '\n';
  }
  return file;
}

std::string own_file_contents(const OwnFileText& file) {
  std::string text = file.header;
  for (std::size_t i = 0; i < file.recipes.size(); ++i) {
    const std::string& block = file.recipes[i];
    // Whatever stands before the first colon is replaced: "recipe 0: JAM" in third place becomes
    // "recipe 3: JAM". A block without a colon makes substr throw.
    text += "recipe " + std::to_string(i + 1) + block.substr(block.find(':'));
  }
  return text;
}

std::string recipe_block(const BookRecipe& recipe) {
  std::string block =
      "recipe 0: " + recipe.title + "\ntitle column: " + std::to_string(recipe.title_column) + "\n";
  if (!recipe.yield.empty()) block += "yield: " + recipe.yield + "\n";
  for (const BookLine& line : recipe.lines) {
    const bool marked = line.ingredient && !line.continued;  // the file has no continuation
    // The marks go before the bar in a fixed order, so an ingredient "2 Eggs" with whole counts is
    // written "!+|2 Eggs".
    block += std::string(line.heading ? "=" : "") + (line.whole_counts ? "!" : "") +
             (marked ? "+|" : "|") + line.text + "\n";
  }
  return block + "\n";
}

catalogue::ParsedFile parse_own_file(std::string_view file_name, std::string_view contents) {
  return catalogue::parse_recipe_file(file_name, contents, catalogue::FileRules::own);
}

}  // namespace shelf
