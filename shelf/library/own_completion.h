// The own recipes' names the bash completion offers for a word typed so far,
// read from the store by its indexes (the name and the number), a few
// hundred at most, never the recipes whole, so that a TAB is answered at
// once however many recipes are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shelf/library/own_store.h"

namespace shelf {

// For "mine/" and the start of a number, the mine/N names it begins; for the
// start of a name, in any case, the names kept that begin so (after "mine/"
// too), and after a name two recipes share, their mine/N names (the name
// stays among them so that TAB does not put their common start in place of
// what was typed). Names with a
// control character in them are not offered.
std::vector<std::string> own_completions(const OwnStore& store, std::string_view typed);

}  // namespace shelf
