// Where the JSON-LD of a web page is, as a browser finds it: in its
// <script type="application/ld+json"> elements, each read (those inside an
// HTML comment are not); and the JSON of such a script, or of a file, made
// fit for a JSON parser the way a browser's is: the "<!--" or "<![CDATA["
// wrapper a page puts around it taken off, and the tabs and line ends a page
// leaves raw inside its strings escaped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shelf {

// Whether the text is a web page rather than JSON: it begins with "<".
bool is_web_page(std::string_view text);

// The contents of the page's JSON-LD scripts, in their order.
std::vector<std::string_view> json_ld_scripts(std::string_view page);

std::string parsable_json(std::string_view text);

}  // namespace shelf
