// Letters, digits and their case in ASCII, as the C library's isalnum and
// tolower say them in the "C" locale, written out: a search asks them of every
// character of the book and of the own lines it reads, and a call to the
// library for each costs about half a millisecond a search.
#pragma once

namespace shelf {

inline bool is_ascii_alnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

}  // namespace shelf
