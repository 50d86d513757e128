// `export --format=pdf [CATEGORY|RECIPE|mine]... [--to FILE] [--paper=a4|letter]
// [--scale FACTOR]`: the cookbook of the names (all the book and the own
// recipes when none) typeset as a PDF by TYPESET.EXE, into the file, or to
// standard output when that is no terminal. A file is written under a
// temporary name beside it and takes its name only when the book is complete.
#pragma once

#include <optional>

#include "shelf/commands/options.h"
#include "shelf/formats/cookbook.h"

namespace shelf {

class Library;

// The export of the words read; `scale` is --scale's factor where it was given.
int export_pdf(const Library& library, const ReadWords& read,
               const std::optional<CookbookScale>& scale);

}  // namespace shelf
