// The texts of an imported recipe made plain: what a web page's markup leaves
// in them taken out (HTML's character references, "&amp;", "&frac12;",
// "&#189;", decoded, also where a page escaped them twice as "&amp;amp;"; tags
// such as "<p>" and "<br>" dropped), and the blanks between words made single.
// The characters are kept as written; a control character is a blank.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shelf {

// The text's paragraphs: its lines, and the parts that a paragraph or list
// tag or a <br> parts, each with single blanks and none at its ends; empty
// ones are left out.
std::vector<std::string> plain_paragraphs(std::string_view text);

// The text as one line: its paragraphs joined by a blank.
std::string plain_line(std::string_view text);

// A plain text written so that the two above read it back as it is: an "&"
// that would begin a character reference, and a "<" that would begin a tag,
// are written as references.
std::string markup_escaped(std::string_view plain);

}  // namespace shelf
