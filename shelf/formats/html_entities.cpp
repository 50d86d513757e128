// The table is sorted by name, so each name the text could begin with is
// looked up by halving, the longest first.
#include "shelf/formats/html_entities.h"

#include <algorithm>
#include <iterator>

#include "shelf/library/ascii_case.h"

namespace shelf {

namespace {

constexpr NamedReference kNamedReferences[] = {
#include "shelf/formats/html_entities_table.inc"
};

constexpr std::size_t kLongestName = 32;    // "CounterClockwiseContourIntegral;"
constexpr std::size_t kLongestOldName = 6;  // of those without the ";", such as "frac34"

const NamedReference* named(std::string_view name) {
  const auto* found = std::lower_bound(
      std::begin(kNamedReferences), std::end(kNamedReferences), name,
      [](const NamedReference& entry, std::string_view wanted) { return entry.name < wanted; });
  return found != std::end(kNamedReferences) && found->name == name ? found : nullptr;
}

}  // namespace

const NamedReference* named_reference_at(std::string_view text) {
  // A name is letters and digits, then its ";"; the older ones are short and have none.
  std::size_t letters = 0;
  while (letters < text.size() && letters < kLongestName && is_ascii_alnum(text[letters])) {
    ++letters;
  }
  if (letters < text.size() && text[letters] == ';') {
    if (const NamedReference* found = named(text.substr(0, letters + 1))) return found;
  }
  for (std::size_t length = std::min(letters, kLongestOldName); length >= 2; --length) {
    if (const NamedReference* found = named(text.substr(0, length))) return found;
  }
  return nullptr;
}

}  // namespace shelf
