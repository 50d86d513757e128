// A recipe of the user's own as the plain text `edit mine/N` hands an editor,
// and that text read back. The text, which a person reads at once:
//
//   # comment lines, which are left out
//   Crème Brûlée
//   Yield: 6 ramekins
//   Description: ...
//   Prep time: 15 min
//   Cook time: 1 h 5 min
//   Total time:
//   Categories: Dessert, French
//   Keywords: custard, baked
//   Author: ...
//   Source: https://...
//
//   Ingredients:
//   2 cups cream
//   5 egg yolks
//
//   Method:
//   Heat the oven to 325 °F.       (a step a paragraph; a blank line parts two)
//
//   == Caramel ==                  (a section of the method, under its name)
//   Sprinkle with sugar and burn it.
//
// A line that would read as something else (one beginning with "#", "\" or
// "==", or "Ingredients:" or "Method:" alone) is written after a "\", which
// the reader takes off. A part of the recipe whose text is as it was written
// keeps the value it had, as written (a time "PT90M", a description of
// several lines); what the text does not hold (number, added, extra, the
// yield's count where the yield is unchanged) is kept from before.
#pragma once

#include <string>
#include <string_view>

#include "shelf/library/own_recipe.h"

namespace shelf {

std::string edit_text(const OwnRecipe& recipe);

struct EditRead {
  OwnRecipe recipe;   // the recipe the text gives, where it keeps the rules
  std::string fault;  // what is wrong with the text, in words; empty when it was read
  int line = 0;       // the line the fault is on, from 1; 0 for the text as a whole
};

// The recipe the text gives, `before` changed as it says, or its first fault:
// no title, neither ingredients nor steps, a time that is no duration, a line
// that is no field of the recipe, a control character, a byte that is not
// UTF-8.
EditRead read_edit_text(std::string_view text, const OwnRecipe& before);

}  // namespace shelf
