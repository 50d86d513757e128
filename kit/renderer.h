// The renderer: turns what changed in the screen model into the bytes that show
// it on an ANSI terminal whose scroll region is rows 1 to 24 and whose autowrap
// is off. Scrolls of the text window become line feeds on row 24, changed rows
// are drawn whole, and the cursor is put where the model has it (column 81 shows
// at column 80). Light grey on black is the terminal's own default colours.
#pragma once

#include <string>

#include "kit/screen.h"

namespace kit {

class Renderer {
 public:
  enum class Scope { changes, everything };
  // Appends to `out` the bytes for what changed (or for the whole text window).
  void render(Screen& screen, Scope scope, std::string& out);

 private:
  void draw_row(const Screen& screen, int row, std::string& out);
  void set_pen(const Cell& cell, std::string& out);

  bool pen_known_ = false;
  Cell pen_;
};

}  // namespace kit
