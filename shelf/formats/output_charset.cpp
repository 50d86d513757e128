// The locale is looked at with newlocale and nl_langinfo_l, so the program's
// own locale stays "C" and nothing else reads text differently.
#include "shelf/formats/output_charset.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "shelf/formats/ascii_folding.h"
#include "shelf/formats/shown_text.h"

namespace shelf {

Charset charset_of_locale(const char* name) {
  const locale_t locale = newlocale(LC_CTYPE_MASK, name, nullptr);
  if (locale == nullptr) return Charset::ascii;
  const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
  freelocale(locale);
  return utf8 ? Charset::utf8 : Charset::ascii;
}

Charset terminal_charset() {
  static const Charset charset = charset_of_locale("");
  return charset;
}

std::string in_charset(std::string_view utf8, Charset charset) {
  return charset == Charset::utf8 ? std::string(utf8) : book_ascii(utf8);
}

std::string written_line(std::string_view text, Charset charset) {
  return in_charset(shown_line(text), charset);
}

std::string written_lines(std::string_view text, Charset charset) {
  return in_charset(shown_lines(text), charset);
}

}  // namespace shelf
