// The texts of an imported recipe made plain: what a web page's markup leaves
// in them (HTML character references such as "&amp;" and "&#189;", tags such
// as "<p>" and "<br>") taken out, the characters written as the book writes
// them (shelf/ascii_folding.h), and the blanks between words made single.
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

}  // namespace shelf
