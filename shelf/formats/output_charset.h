// The character set text is written in where it leaves the program: UTF-8
// where the user's locale says UTF-8 (LC_ALL, LC_CTYPE, LANG), else ASCII as
// the book writes it ("crème brûlée" is "creme brulee", "1½" is "1 1/2"). A
// printer on a device or in a plain file is given ASCII; CUPS is given UTF-8,
// named so in the job. JSON is UTF-8 always.
#pragma once

#include <string>
#include <string_view>

namespace shelf {

enum class Charset { utf8, ascii };

// The character set of the user's terminal: the locale's, read once.
Charset terminal_charset();

// The character set a locale's name ("C.UTF-8", "POSIX", "de_DE.ISO-8859-1")
// has, or ASCII where there is no such locale.
Charset charset_of_locale(const char* name);

// The UTF-8 text in the character set: as it is, or folded to ASCII.
std::string in_charset(std::string_view utf8, Charset charset);

// Text from a file, a page or the database as it is written out: its
// controls shown (shelf/formats/shown_text.h), in the character set. The
// line's line feeds are shown too; the lines' are kept.
std::string written_line(std::string_view text, Charset charset);
std::string written_lines(std::string_view text, Charset charset);

}  // namespace shelf
