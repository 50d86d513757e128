// Drawing the screen model with ANSI escape sequences, in as few bytes as the
// sequences every ANSI terminal knows allow.
#include "kit/renderer.h"

#include <algorithm>
#include <utility>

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

// A control sequence with one count; 1 is the default and goes without saying.
std::string csi(int count, char final) {
  std::string sequence = "\x1b[";
  if (count != 1) sequence += std::to_string(count);
  sequence += final;
  return sequence;
}

std::string absolute_move(int row, int column) {
  if (row == 1 && column == 1) return "\x1b[H";
  if (column == 1) return csi(row, 'H');
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string move_on_the_row(int from, int to) {
  if (to == from) return "";
  if (to == 1) return "\r";
  if (to > from) return csi(to - from, 'C');
  const std::string back = csi(from - to, 'D');
  const std::string from_the_start = "\r" + csi(to - 1, 'C');
  return back.size() <= from_the_start.size() ? back : from_the_start;
}

// Down by new lines: the carriage return comes first, so a terminal whose line
// feed also returns the carriage ends up in the same place.
std::string new_lines(int from_column, int rows, int to_column) {
  std::string move = from_column == 1 ? "" : "\r";
  move.append(static_cast<std::size_t>(rows), '\n');
  if (to_column > 1) move += csi(to_column - 1, 'C');
  return move;
}

}  // namespace

void Renderer::forget_terminal() {
  pen_known_ = false;
  cursor_known_ = false;
}

void Renderer::set_pen(const Cell& cell, std::string& out) {
  if (pen_known_ && same_look(pen_, cell)) return;
  const bool from_default = pen_known_ && same_look(pen_, Cell{});
  std::string attributes = from_default ? "" : "0";
  auto add = [&attributes](int attribute) {
    if (!attributes.empty()) attributes += ';';
    attributes += std::to_string(attribute);
  };
  if (cell.blink) add(5);
  if (cell.foreground != 7 || cell.background != 0) {
    add(kAnsiColour[cell.foreground & 7] + (cell.foreground >= 8 ? 90 : 30));
    add(40 + kAnsiColour[cell.background & 7]);
  }
  if (attributes == "0") attributes.clear();  // the default pen: "\x1b[m"
  out += "\x1b[" + attributes + "m";
  pen_ = cell;
  pen_known_ = true;
}

void Renderer::move_cursor(int row, int column, std::string& out) {
  if (cursor_known_ && row == cursor_row_ && column == cursor_column_) return;
  std::string move = absolute_move(row, column);
  auto consider = [&move](std::string other) {
    if (other.size() < move.size()) move = std::move(other);
  };
  if (cursor_known_) {
    const int down = row - cursor_row_;
    const int up = -down;
    if (down == 0) consider(move_on_the_row(cursor_column_, column));
    if (down > 0) consider(new_lines(cursor_column_, down, column));
    if (down > 0) consider(csi(down, 'B') + move_on_the_row(cursor_column_, column));
    if (up > 0) consider(csi(up, 'A') + move_on_the_row(cursor_column_, column));
  }
  out += move;
  cursor_row_ = row;
  cursor_column_ = column;
  cursor_known_ = true;
}

void Renderer::draw_row(const Screen& screen, int row, std::string& out) {
  int last = kScreenColumns;
  while (last > 0 && is_plain_blank(screen.cell(row, last))) --last;
  bool has_blanks = last < kScreenColumns;
  for (int col = 1; col <= last && !has_blanks; ++col) {
    has_blanks = is_plain_blank(screen.cell(row, col));
  }
  // From column 1 the erase clears the whole row, so its blanks need not be sent.
  if (has_blanks) {
    set_pen(Cell{}, out);
    out += "\x1b[K";
  }
  for (int col = 1; col <= last; ++col) {
    const Cell& c = screen.cell(row, col);
    if (!is_plain_blank(c)) {
      set_pen(c, out);
      out += c.ch;
      cursor_column_ = std::min(col + 1, kScreenColumns);
      continue;
    }
    int run_end = col;
    while (is_plain_blank(screen.cell(row, run_end + 1))) ++run_end;  // `last` ends the run
    const int run = run_end - col + 1;
    const bool blanks_are_shorter =
        pen_known_ && same_look(pen_, Cell{}) && run <= static_cast<int>(csi(run, 'C').size());
    if (blanks_are_shorter) {
      out.append(static_cast<std::size_t>(run), ' ');
      cursor_column_ = run_end + 1;
    } else {
      move_cursor(row, run_end + 1, out);
    }
    col = run_end;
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
    if (!everything && !changes.rows[row]) continue;
    move_cursor(row, 1, out);
    draw_row(screen, row, out);
  }
  if (everything || changes.any()) {
    move_cursor(screen.cursor_row(), std::min(screen.cursor_column(), kScreenColumns), out);
  }
}

}  // namespace kit
