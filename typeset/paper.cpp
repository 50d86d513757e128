// The locale's paper is read with nl_langinfo under setlocale(LC_PAPER, "").
#include "typeset/paper.h"

#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace typeset {

namespace {

// The cast matters: std::tolower is undefined for a negative char other than EOF.
std::string lower(std::string_view text) {
  std::string folded;
  for (char c : text) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// The first word of the first line that is neither empty nor a comment.
std::string first_word(const std::string& contents) {
  // Reading a word skips leading blanks and fails on a blank line, so "# x\n\nletter\n" yields
  // "letter". With no such word the result is empty, which names no paper.
  std::istringstream lines(contents);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word;
    if (words >> word && word[0] != '#') return word;
  }
  return "";
}

std::optional<Paper> locale_paper() {
  // The empty name takes the locale from the environment and sets it for the process; nl_langinfo
  // reads that setting, so this call must come first. Null means the locale could not be set.
  const char* locale = std::setlocale(LC_PAPER, "");
  if (!locale) return {};
  const std::string name = locale;
  if (name == "C" || name == "POSIX" || name.starts_with("C.")) return {};
  // glibc gives the two numbers as the pointer's value.
  const auto height =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
  const auto width =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
  return paper_of_size(height, width);
}

}  // namespace

std::optional<Paper> paper_named(std::string_view name) {
  const std::string folded = lower(name);
  if (folded == "a4") return Paper{"a4", 595.276, 841.89};
  if (folded == "letter") return Paper{"letter", 612, 792};
  return {};
}

std::optional<Paper> paper_of_size(int height_mm, int width_mm) {
  // The match is exact, in whole millimetres: Letter, 279.4 by 215.9, is known as 279 by 216.
  if (height_mm == 297 && width_mm == 210) return paper_named("a4");
  if (height_mm == 279 && width_mm == 216) return paper_named("letter");
  return {};
}

Paper chosen_paper(const PaperSources& sources) {
  // A name without a paper does not end the search: "legal" in the variable leads on to the
  // locale.
  for (const auto& name : {sources.asked, sources.papersize_variable}) {
    if (name) {
      if (auto paper = paper_named(*name)) return *paper;
    }
  }
  if (sources.locale) return *sources.locale;
  if (sources.papersize_file) {
    if (auto paper = paper_named(first_word(*sources.papersize_file))) return *paper;
  }
  return *paper_named("a4");
}

PaperSources paper_sources(std::optional<std::string> asked) {
  PaperSources sources;
  sources.asked = std::move(asked);
  // A variable that is set but empty counts as absent.
  if (const char* variable = std::getenv("PAPERSIZE"); variable && *variable) {
    sources.papersize_variable = variable;
  }
  sources.locale = locale_paper();
  // A file that cannot be opened leaves its source absent, which is no fault.
  if (std::ifstream file("/etc/papersize"); file) {
    std::ostringstream contents;
    contents << file.rdbuf();
    sources.papersize_file = contents.str();
  }
  return sources;
}

}  // namespace typeset
