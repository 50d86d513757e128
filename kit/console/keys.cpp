// The text form of a key and the function-key ranges.
#include "kit/console/keys.h"

namespace kit {

std::string Key::text() const {
  if (kind == Kind::extended) return std::string{'\0', static_cast<char>(code)};
  return std::string(1, static_cast<char>(code));
}

bool scan::is_function_key(std::uint8_t s) {
  return (s >= f1 && s <= f1 + 9) || (s >= shift_f1 && s <= alt_f1 + 9) || (s >= f11 && s <= 140);
}

}  // namespace kit
