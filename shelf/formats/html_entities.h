// HTML5's named character references, all of them ("&amp;", "&frac12;",
// "&CounterClockwiseContourIntegral;", and the older ones a browser still
// takes without the ";", such as "&copy"), from the table
// html_entities_table.inc that tools/html_entities.py makes.
#pragma once

#include <string_view>

namespace shelf {

struct NamedReference {
  std::string_view name;  // as written after the "&", with its ";" where it has one
  std::string_view utf8;  // the characters it stands for
};

// The longest named reference that the text (what follows an "&") begins
// with, as a browser reads it; nullptr when it begins with none.
const NamedReference* named_reference_at(std::string_view text);

}  // namespace shelf
