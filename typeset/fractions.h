// The book's fractions as a typeset page shows them: "1 1/2" as "1½", "3/4"
// as "¾", the other common ones as their own characters ("⅝"), and any other
// as a superscript numerator, the fraction slash (U+2044) and a subscript
// denominator ("⁷⁄₁₆"). Only a fraction standing as a word is set so:
// "350/375", "1/2/3" and "a/b" stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace typeset {

std::string with_fractions(std::string_view text);

}  // namespace typeset
