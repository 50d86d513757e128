// A page's bytes as UTF-8, read in the character set the page is in, as a
// browser finds it: a UTF-8 byte order mark, else the charset of the HTTP
// Content-Type, else (for a web page, not JSON) that of the page's
// <meta charset> or <meta http-equiv> content type, else UTF-8. ISO-8859-1
// is read as windows-1252, as browsers do; a byte that is not UTF-8 where
// UTF-8 is read, and a set this reader does not know, give U+FFFD, so that
// nothing but well-formed UTF-8 goes on.
#pragma once

#include <string>
#include <string_view>

namespace shelf {

// The page's text in UTF-8, without a byte order mark.
std::string utf8_page(std::string_view bytes, std::string_view content_type);

// The text with its ASCII capitals in lower case, for finding tags and names.
std::string ascii_lowered(std::string_view text);

// The character that windows-1252 writes as the byte (0x80 to 0x9F differ
// from ISO-8859-1: 0x80 is the euro sign, 0x93 a left double quote).
char32_t windows_1252(unsigned char byte);

}  // namespace shelf
