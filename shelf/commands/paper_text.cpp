// The copies are kept in deques, whose elements stay where they are as more
// are added, so the views and spans into them stay good.
#include "shelf/commands/paper_text.h"

#include "kit/printer/printer_destination.h"

namespace shelf {

// Copies recipes and categories with their text rewritten in the printer's character set: ASCII
// for a device path, UTF-8 for the CUPS routes. Each copy points into strings and vectors held by
// the PaperText, so it is good only as long as that object lives. A category is built from copied
// recipes, and those from copied lines.
Charset paper_charset() {
  const kit::PrinterDestination destination = kit::printer_destination_from_environment();
  return destination.route == kit::PrinterRoute::device_path ? Charset::ascii : Charset::utf8;
}

std::string_view PaperText::text(std::string_view text) {
  return texts_.emplace_back(written_line(text, charset_));
}

catalogue::Recipe PaperText::copy_of(const catalogue::Recipe& recipe) {
  std::vector<catalogue::RecipeLine>& lines = lines_.emplace_back();
  for (catalogue::RecipeLine line : recipe.lines) {
    line.text = text(line.text);
    lines.push_back(line);
  }
  catalogue::Recipe copy = recipe;
  copy.menu_title = text(recipe.menu_title);
  copy.title = text(recipe.title);
  // Set only once the vector is full, because a push_back may move its elements and leave an
  // earlier span dangling.
  copy.lines = lines;
  return copy;
}

const catalogue::Recipe& PaperText::recipe(const catalogue::Recipe& recipe) {
  // A vector of one, so that single recipes and whole categories share the same deque.
  return recipes_.emplace_back(1, copy_of(recipe)).front();
}

const catalogue::Category& PaperText::category(const catalogue::Category& category) {
  std::vector<catalogue::Recipe>& recipes = recipes_.emplace_back();
  for (const catalogue::Recipe& recipe : category.recipes) recipes.push_back(copy_of(recipe));
  catalogue::Category& copy = categories_.emplace_back(category);
  copy.heading = text(category.heading);
  copy.name = text(category.name);
  copy.recipes = recipes;
  return copy;
}

}  // namespace shelf
