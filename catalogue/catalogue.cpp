// Look-ups in the catalogue.
#include "catalogue/catalogue.h"

#include <cstdio>
#include <cstdlib>

namespace catalogue {

const Recipe& Category::recipe(int menu_number) const {
  if (menu_number < 1 || menu_number > recipe_count()) {
    std::fprintf(stderr, "catalogue: category %d has no recipe %d\n", number, menu_number);
    std::abort();
  }
  return recipes[static_cast<std::size_t>(menu_number - 1)];
}

std::vector<std::string_view> Recipe::ingredients() const {
  std::vector<std::string_view> all;
  for (const RecipeLine& line : lines) {
    if (line.on_paper()) all.insert(all.end(), line.ingredients.begin(), line.ingredients.end());
  }
  return all;
}

const Category& Catalogue::category(int number) const {
  for (const Category& c : categories) {
    if (c.number == number) return c;
  }
  std::fprintf(stderr, "catalogue: there is no category %d\n", number);
  std::abort();
}

}  // namespace catalogue
