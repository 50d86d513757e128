// The table is sorted by name, so each length of name the text could begin
// with is looked up by halving, the longest first.
#include "shelf/formats/html_entities.h"

#include <algorithm>
#include <iterator>

namespace shelf {

namespace {

constexpr NamedReference kNamedReferences[] = {
#include "shelf/formats/html_entities_table.inc"
};

constexpr std::size_t kLongestName = 32;  // "CounterClockwiseContourIntegral;"

}  // namespace

const NamedReference* named_reference_at(std::string_view text) {
  const auto by_name = [](const NamedReference& entry, std::string_view name) {
    return entry.name < name;
  };
  for (std::size_t length = std::min(text.size(), kLongestName); length >= 2; --length) {
    const std::string_view name = text.substr(0, length);
    const auto* found =
        std::lower_bound(std::begin(kNamedReferences), std::end(kNamedReferences), name, by_name);
    if (found != std::end(kNamedReferences) && found->name == name) return found;
  }
  return nullptr;
}

}  // namespace shelf
