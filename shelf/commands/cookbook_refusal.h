// The refusal of names that made no cookbook (shelf/formats/cookbook.h), as
// the other commands refuse a name that names nothing or several recipes.
#pragma once

#include "shelf/formats/cookbook.h"

namespace shelf {

// Writes the refusal's line; returns its exit status.
int refuse_cookbook_fault(const CookbookFault& fault);

}  // namespace shelf
