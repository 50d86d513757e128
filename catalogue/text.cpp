// Printing a text of the catalogue.
#include "catalogue/text.h"

#include <ostream>

namespace catalogue {

std::ostream& operator<<(std::ostream& out, const Text& text) {
  return out << text.view();
}

}  // namespace catalogue
