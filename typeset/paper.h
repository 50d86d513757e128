// The paper a cookbook is set on, A4 or Letter: the one asked for, else the
// PAPERSIZE variable's, else the locale's (LC_PAPER, unless it is C or
// POSIX, whose paper says nothing of the user), else /etc/papersize's, else
// A4. A name other than "a4" or "letter" is passed over for the next source.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace typeset {

struct Paper {
  std::string name;  // "a4" or "letter"
  double width = 0;  // in points
  double height = 0;
};

// The paper of a name in any case ("A4", "Letter"), or nothing.
std::optional<Paper> paper_named(std::string_view name);

// The paper of a locale's height and width in millimetres, or nothing when it is neither.
std::optional<Paper> paper_of_size(int height_mm, int width_mm);

// What the sources say, given as they stand (each may be absent).
struct PaperSources {
  std::optional<std::string> asked;
  std::optional<std::string> papersize_variable;
  std::optional<Paper> locale;
  std::optional<std::string> papersize_file;  // the file's contents
};

Paper chosen_paper(const PaperSources& sources);

// The sources of this process: its environment, locale and /etc/papersize.
PaperSources paper_sources(std::optional<std::string> asked);

}  // namespace typeset
