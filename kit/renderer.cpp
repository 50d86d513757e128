// Drawing the screen model with ANSI escape sequences, in as few bytes as the
// sequences every ANSI terminal knows allow.
#include "kit/renderer.h"

#include <algorithm>
#include <span>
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
  const std::span<const Cell, kScreenColumns> cells = screen.row_cells(row);
  int last = kScreenColumns;  // the last column that is not a plain blank, or 0
  while (last > 0 && is_plain_blank(cells[last - 1])) --last;
  const bool has_blanks =
      last < kScreenColumns || std::any_of(cells.begin(), cells.begin() + last, is_plain_blank);
  // From column 1 the erase clears the whole row, so its blanks need not be sent.
  if (has_blanks) {
    set_pen(Cell{}, out);
    out += "\x1b[K";
  }
  for (int col = 1; col <= last;) {
    const Cell& first = cells[col - 1];
    int end = col + 1;  // behind the run of cells that look like `first`
    if (!is_plain_blank(first)) {
      while (end <= last && same_look(cells[end - 1], first) && !is_plain_blank(cells[end - 1])) {
        ++end;
      }
      set_pen(first, out);
      for (int c = col; c < end; ++c) out += cells[c - 1].ch;
      cursor_column_ = std::min(end, kScreenColumns);
    } else {
      while (is_plain_blank(cells[end - 1])) ++end;  // `last` ends the run
      const int run = end - col;
      const bool blanks_are_shorter =
          pen_known_ && same_look(pen_, Cell{}) && run <= static_cast<int>(csi(run, 'C').size());
      if (blanks_are_shorter) {
        out.append(static_cast<std::size_t>(run), ' ');
        cursor_column_ = end;
      } else {
        move_cursor(row, end, out);
      }
    }
    col = end;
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
