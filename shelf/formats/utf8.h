// Reading and writing UTF-8 one character at a time, strictly: a byte that
// does not start a well-formed sequence (a stray continuation byte, a sequence
// cut short, an overlong form, a surrogate, a value past U+10FFFF) is read as
// one invalid byte, so that a reader always moves on by at least one byte and
// never inside a sequence it accepted. And the C.UTF-8 locale, whose
// character classes, cases and widths are Unicode's whatever the user's
// locale is.
#pragma once

#include <locale.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace shelf {

struct Utf8Char {
  char32_t code = 0;       // the character; the byte itself when it is not valid
  std::size_t length = 1;  // the bytes it takes, at least 1
  bool valid = true;
};

// The character that starts at `at` (which is before the end of the text).
Utf8Char utf8_char_at(std::string_view text, std::size_t at);

// Appends the character's UTF-8 bytes; one that is none (a surrogate, beyond
// U+10FFFF) is U+FFFD.
void append_utf8(std::string& out, char32_t code);

// The C.UTF-8 locale (every glibc system has it), made once; null where the
// system lacks it.
locale_t utf8_locale();

}  // namespace shelf
