// Text made safe for the pages of the cookbook site: any text of a recipe
// written into HTML with its markup characters as character references, and
// JSON written into a <script> element with nothing in it that could end the
// element or open a comment there.
#pragma once

#include <string>
#include <string_view>

namespace shelf {

// The text with & < > " ' as character references, so that it reads as text
// in an element or a quoted attribute; a control character other than a tab
// or a line feed becomes U+FFFD, which HTML shows.
std::string html_escaped(std::string_view text);

// JSON text with every < > & written \u003c \u003e \u0026; in JSON they stand
// only inside strings, so the JSON reads back the same.
std::string script_safe_json(std::string_view json);

}  // namespace shelf
