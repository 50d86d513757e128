// Drawing the screen model with ANSI escape sequences.
#include "kit/renderer.h"

namespace kit {

namespace {

// The PC's colour numbers (blue is 1, red is 4) in ANSI order (red is 1, blue is 4).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool same_look(const Cell& a, const Cell& b) {
  return a.foreground == b.foreground && a.background == b.background && a.blink == b.blink;
}

bool is_plain_blank(const Cell& c) {
  return c.ch == ' ' && same_look(c, Cell{});
}

void move_cursor(int row, int column, std::string& out) {
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

void Renderer::set_pen(const Cell& cell, std::string& out) {
  if (pen_known_ && same_look(pen_, cell)) return;
  out += "\x1b[0";
  if (cell.blink) out += ";5";
  if (cell.foreground != 7 || cell.background != 0) {
    const int fg = kAnsiColour[cell.foreground & 7] + (cell.foreground >= 8 ? 90 : 30);
    out += ";" + std::to_string(fg) + ";" + std::to_string(40 + kAnsiColour[cell.background & 7]);
  }
  out += "m";
  pen_ = cell;
  pen_known_ = true;
}

void Renderer::draw_row(const Screen& screen, int row, std::string& out) {
  int last = kScreenColumns;
  while (last > 0 && is_plain_blank(screen.cell(row, last))) --last;
  move_cursor(row, 1, out);
  for (int col = 1; col <= last; ++col) {
    const Cell& c = screen.cell(row, col);
    set_pen(c, out);
    out += c.ch;
  }
  if (last < kScreenColumns) {
    set_pen(Cell{}, out);
    out += "\x1b[K";  // the rest of the row is plain blanks
  }
}

void Renderer::render(Screen& screen, Scope scope, std::string& out) {
  const ScreenChanges changes = screen.take_changes();
  const bool everything = scope == Scope::everything || changes.scrolls >= kWindowRows;
  if (!everything && changes.scrolls > 0) {
    move_cursor(kWindowRows, 1, out);
    set_pen(Cell{}, out);
    out.append(static_cast<std::size_t>(changes.scrolls), '\n');
  }
  for (int row = 1; row <= kWindowRows; ++row) {
    if (everything || changes.rows[row]) draw_row(screen, row, out);
  }
  if (everything || changes.any()) {
    move_cursor(screen.cursor_row(), std::min(screen.cursor_column(), kScreenColumns), out);
  }
}

}  // namespace kit
