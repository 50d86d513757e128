// Drawing the screen model with ANSI escape sequences, in as few bytes as the
// sequences every ANSI terminal knows allow.
#include "kit/console/renderer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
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

void append_number(std::string& out, int n) {
  char text[16];
  const auto end = std::to_chars(text, text + sizeof text, n).ptr;
  out.append(text, end);
}

// A cursor move, built where it costs no allocation, so that the ways of moving
// can be compared by their length and only the shortest is written (the first
// screen is drawn while all of this code runs cold).
class Move {
 public:
  void add(char c, int times = 1) {
    if (size_ + times > kMostBytes) {
      std::fprintf(stderr, "renderer: a cursor move longer than %d bytes\n", kMostBytes);
      std::abort();
    }
    for (int i = 0; i < times; ++i) bytes_[size_++] = c;
  }
  void add(const Move& other) {
    for (int i = 0; i < other.size_; ++i) add(other.bytes_[i]);
  }
  // A control sequence with one count; 1 is the default and goes without saying.
  void add_csi(int count, char final) {
    add('\x1b');
    add('[');
    if (count != 1) add_number(count);
    add(final);
  }
  void add_number(int n) {
    char text[16];
    const char* end = std::to_chars(text, text + sizeof text, n).ptr;
    for (const char* c = text; c < end; ++c) add(*c);
  }
  int size() const { return size_; }
  void write_to(std::string& out) const { out.append(bytes_, static_cast<std::size_t>(size_)); }

 private:
  // Down the whole window by new lines and on to the last column, with room to spare.
  static constexpr int kMostBytes = 48;
  char bytes_[kMostBytes];
  int size_ = 0;
};

Move csi(int count, char final) {
  Move move;
  move.add_csi(count, final);
  return move;
}

Move absolute_move(int row, int column) {
  if (column == 1) return csi(row, 'H');  // row 1 too: "\x1b[H"
  Move move;
  move.add('\x1b');
  move.add('[');
  move.add_number(row);
  move.add(';');
  move.add_number(column);
  move.add('H');
  return move;
}

Move move_on_the_row(int from, int to) {
  Move move;
  if (to == from) return move;
  if (to == 1) {
    move.add('\r');
    return move;
  }
  if (to > from) return csi(to - from, 'C');
  // Leftwards: back by a count, or to the row's start and forward again.
  const Move back = csi(from - to, 'D');
  move.add('\r');
  move.add(csi(to - 1, 'C'));
  return back.size() <= move.size() ? back : move;
}

// Down by new lines: the carriage return comes first, so a terminal whose line
// feed also returns the carriage ends up in the same place.
Move new_lines(int from_column, int rows, int to_column) {
  Move move;
  if (from_column != 1) move.add('\r');
  move.add('\n', rows);
  if (to_column > 1) move.add(csi(to_column - 1, 'C'));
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
  Move shortest = absolute_move(row, column);
  auto consider = [&shortest](const Move& other) {
    if (other.size() < shortest.size()) shortest = other;
  };
  if (cursor_known_) {
    const int down = row - cursor_row_;
    const Move on_the_row = move_on_the_row(cursor_column_, column);
    if (down == 0) consider(on_the_row);
    if (down > 0) consider(new_lines(cursor_column_, down, column));
    if (down != 0) {
      Move vertical = csi(down > 0 ? down : -down, down > 0 ? 'B' : 'A');
      vertical.add(on_the_row);
      consider(vertical);
    }
  }
  shortest.write_to(out);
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
          pen_known_ && same_look(pen_, Cell{}) && run <= csi(run, 'C').size();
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
