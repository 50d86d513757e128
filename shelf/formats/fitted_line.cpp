/*
 * Closes up the blanks by wrapping the text at its own byte length, then wraps again to cut it.
 */
#include "shelf/formats/fitted_line.h"

#include <algorithm>
#include <vector>

#include "shelf/formats/wrapping.h"

namespace shelf {

std::string fitted_line(std::string_view start, std::string_view rest, std::size_t width) {
  const std::vector<std::string> one_line = wrapped(rest, std::max<std::size_t>(rest.size(), 1));
  const std::string closed = one_line.empty() ? std::string() : one_line.front();
  const std::size_t taken = display_width(start);
  if (taken + display_width(closed) <= width) return std::string(start) + closed;
  static constexpr std::string_view kCut = "...";
  // Compared before subtracting, since a size_t below zero wraps round; width 80 with 25 taken
  // leaves 52.
  const std::size_t room = width > taken + kCut.size() ? width - taken - kCut.size() : 1;
  return std::string(start) + wrapped(closed, room).front() + std::string(kCut);
}

}  // namespace shelf
