// TYPESET, the typesetter of the cookbook: SHELF writes the cookbook's JSON
// (shelf/formats/cookbook.h) to its standard input, and it writes the book
// as a PDF to its standard output. It is a program of its own so that SHELF,
// started for every command, never loads cairo and Pango.
//
//   TYPESET.EXE [--paper=a4|letter]
//
// A fault is one line on standard error beginning "ovencraftworks:", and
// exit status 1; a usage error exit status 2.
#include <clocale>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "typeset/book.h"
#include "typeset/paper.h"
#include "typeset/pdf_book.h"

#if defined(__SANITIZE_ADDRESS__)
// Under LeakSanitizer, what the libraries keep to the end is not told as
// leaks of ours: fontconfig keeps what it read of the fonts, as it is made
// to, and cairo 1.16 loses a little of a CFF font it embeds (Noto CJK) as
// it finishes the file, where a fast unwind finds no frame but cairo's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libcairo.so\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif

namespace {

int fail(int status, const std::string& message) {
  std::fprintf(stderr, "ovencraftworks: %s\n", message.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> asked;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with("--paper=") || !typeset::paper_named(argument.substr(8))) {
      return fail(2, "usage: TYPESET.EXE [--paper=a4|letter] < COOKBOOK.json > BOOK.pdf");
    }
    asked = std::string(argument.substr(8));
  }
  const typeset::Paper paper = typeset::chosen_paper(typeset::paper_sources(asked));
  const std::string json{std::istreambuf_iterator<char>(std::cin), {}};
  const typeset::ReadBook read = typeset::read_book(json);
  if (!read.fault.empty()) return fail(1, read.fault);
  const std::string fault = typeset::write_pdf(read.book, paper, 1);
  if (!fault.empty()) return fail(1, fault);
  return 0;
}
