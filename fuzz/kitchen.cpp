// A shopping list and a scaling, as shop and show --scale make them: the
// first line is a factor as a user types it, each line after it an
// ingredient as a recipe (the book's or one imported) writes it. Whatever the
// lines hold, the factor is refused or is from 1/8 to 12; every ingredient
// but a heading is on exactly one line of the list, which names its recipe; and no scaled
// ingredient or list line holds a control character or a line break.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/require.h"
#include "shelf/kitchen/ingredient_line.h"
#include "shelf/kitchen/scaling.h"
#include "shelf/kitchen/shopping_list.h"

using fuzz::require;

namespace {

bool printable(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> lines =
      lines_of(std::string_view(reinterpret_cast<const char*>(data), size));
  if (lines.empty()) return 0;
  const auto factor = shelf::read_factor(lines[0]);
  if (factor) {
    require(*factor >= shelf::Amount(1, 8) && *factor <= shelf::Amount(12),
            "a factor is from 1/8 to 12");
  }
  std::vector<shelf::ShopEntry> entries;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!printable(lines[i])) continue;  // the recipes' lines hold none
    const shelf::Count count = i % 2 == 0 ? shelf::Count::whole : shelf::Count::any;
    const shelf::Amount by = factor.value_or(shelf::Amount(1));
    require(printable(shelf::scaled_ingredient(lines[i], by, count)),
            "a scaled ingredient is one printable line");
    entries.push_back({lines[i], by, count, i % 3 == 0 ? "cakes/29" : "mine/1*1/3"});
  }
  std::vector<int> on_lines(entries.size(), 0);
  for (const shelf::ShopItem& item : shelf::shopping_list(entries)) {
    require(printable(item.line), "a list line is one printable line");
    for (std::size_t i : item.entries) {
      require(i < entries.size(), "a list line holds entries of the list");
      ++on_lines[i];
      require(item.line.find(entries[i].recipe) != std::string::npos, "a line names its recipes");
    }
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const bool heading = shelf::read_ingredient_line(entries[i].ingredient).heading;
    require(on_lines[i] == (heading ? 0 : 1), "every ingredient is on one line, a heading on none");
  }
  return 0;
}
