// Texts of the catalogue made at run time, and their printing.
#include "catalogue/text.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>

namespace catalogue {

Text::Text(std::string_view text)
    : characters_(text.data()), length_(static_cast<std::uint32_t>(text.size())) {
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
    std::fprintf(stderr, "catalogue: a text of %zu characters is too long\n", text.size());
    std::abort();
  }
}

std::ostream& operator<<(std::ostream& out, const Text& text) {
  return out << text.view();
}

}  // namespace catalogue
