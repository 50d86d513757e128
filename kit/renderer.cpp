// Drawing the screen model with ANSI escape sequences, in as few bytes as the
// sequences every ANSI terminal knows allow.
#include "kit/renderer.h"

#include <algorithm>
#include <charconv>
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

// Each way of moving the cursor is measured by its length before it is written:
// only the shortest is then written, straight into the output, with no strings
// built to compare (the first screen is drawn while all of this code runs cold).

int digits(int n) {
  int count = 1;
  for (; n >= 10; n /= 10) ++count;
  return count;
}

void append_number(std::string& out, int n) {
  char text[16];
  const auto end = std::to_chars(text, text + sizeof text, n).ptr;
  out.append(text, end);
}

// A control sequence with one count; 1 is the default and goes without saying.
int csi_length(int count) {
  return count == 1 ? 3 : 3 + digits(count);
}

void append_csi(std::string& out, int count, char final) {
  out += "\x1b[";
  if (count != 1) append_number(out, count);
  out += final;
}

int absolute_move_length(int row, int column) {
  if (row == 1 && column == 1) return 3;
  if (column == 1) return csi_length(row);
  return 4 + digits(row) + digits(column);
}

void append_absolute_move(std::string& out, int row, int column) {
  if (row == 1 && column == 1) {
    out += "\x1b[H";
  } else if (column == 1) {
    append_csi(out, row, 'H');
  } else {
    out += "\x1b[";
    append_number(out, row);
    out += ';';
    append_number(out, column);
    out += 'H';
  }
}

// Leftwards on the row: back by a count, or to the row's start and forward again.
bool back_is_shorter(int from, int to) {
  return csi_length(from - to) <= 1 + csi_length(to - 1);
}

int move_on_the_row_length(int from, int to) {
  if (to == from) return 0;
  if (to == 1) return 1;
  if (to > from) return csi_length(to - from);
  return back_is_shorter(from, to) ? csi_length(from - to) : 1 + csi_length(to - 1);
}

void append_move_on_the_row(std::string& out, int from, int to) {
  if (to == from) return;
  if (to == 1) {
    out += '\r';
  } else if (to > from) {
    append_csi(out, to - from, 'C');
  } else if (back_is_shorter(from, to)) {
    append_csi(out, from - to, 'D');
  } else {
    out += '\r';
    append_csi(out, to - 1, 'C');
  }
}

// Down by new lines: the carriage return comes first, so a terminal whose line
// feed also returns the carriage ends up in the same place.
int new_lines_length(int from_column, int rows, int to_column) {
  return (from_column == 1 ? 0 : 1) + rows + (to_column > 1 ? csi_length(to_column - 1) : 0);
}

void append_new_lines(std::string& out, int from_column, int rows, int to_column) {
  if (from_column != 1) out += '\r';
  out.append(static_cast<std::size_t>(rows), '\n');
  if (to_column > 1) append_csi(out, to_column - 1, 'C');
}

}  // namespace

void Renderer::forget_terminal() {
  pen_known_ = false;
  cursor_known_ = false;
}

void Renderer::set_pen(const Cell& cell, std::string& out) {
  if (pen_known_ && same_look(pen_, cell)) return;
  const bool from_default = pen_known_ && same_look(pen_, Cell{});
  const bool coloured = cell.foreground != 7 || cell.background != 0;
  bool first = true;
  auto add = [&out, &first](int attribute) {
    if (!first) out += ';';
    append_number(out, attribute);
    first = false;
  };
  out += "\x1b[";
  // The default pen is "\x1b[m"; any other starts from it unless the pen is there already.
  if (!from_default && (cell.blink || coloured)) add(0);
  if (cell.blink) add(5);
  if (coloured) {
    add(kAnsiColour[cell.foreground & 7] + (cell.foreground >= 8 ? 90 : 30));
    add(40 + kAnsiColour[cell.background & 7]);
  }
  out += 'm';
  pen_ = cell;
  pen_known_ = true;
}

void Renderer::move_cursor(int row, int column, std::string& out) {
  if (cursor_known_ && row == cursor_row_ && column == cursor_column_) return;
  enum class Way { absolute, on_the_row, new_lines, down, up };
  Way way = Way::absolute;
  int shortest = absolute_move_length(row, column);
  auto consider = [&way, &shortest](Way other, int length) {
    if (length < shortest) {
      way = other;
      shortest = length;
    }
  };
  const int down = row - cursor_row_;
  if (cursor_known_) {
    const int on_the_row = move_on_the_row_length(cursor_column_, column);
    if (down == 0) consider(Way::on_the_row, on_the_row);
    if (down > 0) consider(Way::new_lines, new_lines_length(cursor_column_, down, column));
    if (down > 0) consider(Way::down, csi_length(down) + on_the_row);
    if (down < 0) consider(Way::up, csi_length(-down) + on_the_row);
  }
  switch (way) {
    case Way::absolute:
      append_absolute_move(out, row, column);
      break;
    case Way::on_the_row:
      append_move_on_the_row(out, cursor_column_, column);
      break;
    case Way::new_lines:
      append_new_lines(out, cursor_column_, down, column);
      break;
    case Way::down:
    case Way::up:
      append_csi(out, down > 0 ? down : -down, down > 0 ? 'B' : 'A');
      append_move_on_the_row(out, cursor_column_, column);
      break;
  }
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
      char text[kScreenColumns];
      for (int c = col; c < end; ++c) text[c - col] = cells[c - 1].ch;
      out.append(text, static_cast<std::size_t>(end - col));
      cursor_column_ = std::min(end, kScreenColumns);
    } else {
      while (is_plain_blank(cells[end - 1])) ++end;  // `last` ends the run
      const int run = end - col;
      const bool blanks_are_shorter =
          pen_known_ && same_look(pen_, Cell{}) && run <= csi_length(run);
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
