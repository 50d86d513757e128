// Look-ups in the catalogue.
#include "catalogue/catalogue.h"

#include <cstdio>
#include <cstdlib>

namespace catalogue {

// Finds a category by its number and a recipe by its menu number, which starts at 1, so recipe 1
// is recipes[0]. A number not found ends the program with a message on stderr.
const Recipe& Category::recipe(int menu_number) const {
  if (menu_number < 1 || menu_number > recipe_count()) {
    std::fprintf(stderr, "catalogue: category %d has no recipe %d\n", number, menu_number);
    std::abort();
  }
  return recipes[static_cast<std::size_t>(menu_number - 1)];
}

const Category& Catalogue::category(int number) const {
  for (const Category& c : categories) {
    if (c.number == number) return c;
  }
  std::fprintf(stderr, "catalogue: there is no category %d\n", number);
  std::abort();
}

}  // namespace catalogue
