// export --format=html: the cookbook of the names given as a static site in
// a folder (shelf/formats/site.h), written whole or not at all.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shelf/formats/export_folder.h"

namespace shelf {

class Library;

// The site of the categories and recipes the names give (the whole book and
// the own recipes when none), handed to `write`, which writes it into the
// folder; the exit status, after the refusal's line when it refuses.
int export_site(const Library& library, const std::vector<std::string_view>& names,
                const std::function<int(const std::vector<ExportFile>&)>& write);

}  // namespace shelf
