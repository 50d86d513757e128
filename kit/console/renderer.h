// The renderer: turns what changed in the screen model into the bytes that show
// it on an ANSI terminal whose scroll region is rows 1 to 24, whose autowrap is
// off and whose driver passes the bytes on unchanged (no CR added to a line
// feed). Scrolls of the text window become line feeds on row 24; a changed row
// is erased to its end from column 1 and drawn without its blanks. It keeps track
// of the terminal's cursor and pen, so it sends the shortest way to the next
// row or column of those every terminal knows (a new line to the next row, a
// cursor move over blanks) and each attribute once; the cursor goes where the
// model has it (column 81 shows at column 80). Light grey on black is the
// terminal's own default colours.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kit/console/screen.h"

namespace kit {

class Renderer {
 public:
  enum class Scope { changes, everything };
  // Appends to `out` the bytes for what changed (or for the whole text window).
  void render(Screen& screen, Scope scope, std::string& out);
  // Something else moved the terminal's cursor or set its pen: the next
  // render places the cursor and sets the pen from scratch.
  void forget_terminal();

 private:
  void draw_row(const Screen& screen, int row, std::string& out);
  void set_pen(const Cell& cell, std::string& out);
  void move_cursor(int row, int column, std::string& out);

  bool pen_known_ = false;
  Cell pen_;
  bool cursor_known_ = false;
  int cursor_row_ = 1;
  int cursor_column_ = 1;  // 1 to 80: autowrap off keeps the terminal's cursor on the row
};

}  // namespace kit
