// The one stylesheet of the cookbook site (style.css): pages that read on a
// phone as on a desk, in large dark type on a light page, long words wrapped
// rather than scrolled sideways; and, on paper, no navigation, each recipe
// from the top of a page and its list of ingredients kept on one page.
#pragma once

#include <string_view>

namespace shelf {

std::string_view site_stylesheet();

}  // namespace shelf
