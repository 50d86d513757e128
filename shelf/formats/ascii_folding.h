// Text from elsewhere (a recipe manager's export, a web page) written as the
// book writes its lines: printable ASCII only. A fraction is written out with
// a slash and a blank from its whole number ("1½ cups" is "1 1/2 cups"), a
// degree sign as the word ("350°F" is "350 degrees F"), accented letters as
// their plain letters ("crème brûlée" is "creme brulee"), typographic quotes,
// dashes and blanks as their plain forms; any other character, and a byte
// that is not UTF-8, is a "?".
#pragma once

#include <string>
#include <string_view>

namespace shelf {

// The UTF-8 text in printable ASCII; line feeds are kept, every other control
// character (a tab, a carriage return) is a blank.
std::string book_ascii(std::string_view utf8);

}  // namespace shelf
