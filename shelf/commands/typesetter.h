// TYPESET.EXE, the cookbook's typesetter, started from SHELF's own folder
// (where the suite's programs are installed together): it reads the
// cookbook's JSON on its standard input and writes the PDF to the output it
// is given. It is a program of its own so that SHELF never loads cairo and
// Pango, which would cost every command their start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shelf {

struct Typeset {
  bool made = false;
  std::string fault;         // why it could not be started, or died; empty when it told why itself
  bool reader_gone = false;  // it ended as its output's reader went away (a closed pipe)
};

// Runs the typesetter with the arguments, `json` on its standard input and
// `output` (a file descriptor) as its standard output, and waits for it.
Typeset typeset(const std::vector<std::string>& arguments, std::string_view json, int output);

}  // namespace shelf
