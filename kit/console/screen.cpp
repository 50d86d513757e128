// The writing rules of the screen model.
#include "kit/console/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kit {

namespace {
// Text flows from put_line through put_text, which may start a new row first, to put_chars, which
// stores cells in the current colour. Line ends go through new_line, which moves the cursor down
// or, on row 24, scrolls the window. The cursor may rest at column 81 after a full row, and the
// next character ends that line. Changes pile up in one shared record until take_changes hands it
// over; positions or colours out of range abort the program.
void check_cell(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    std::fprintf(stderr, "screen: cell %d,%d is off the screen\n", row, column);
    std::abort();
  }
}
}  // namespace

Screen::Screen() {
  changes_.cursor_moved = true;
}

// Foregrounds 16 to 31 are the sixteen colours blinking: 20 gives foreground 4 with blink set.
Cell Screen::blank() const {
  return Cell{' ', static_cast<std::uint8_t>(foreground_ & 15),
              static_cast<std::uint8_t>(background_), foreground_ >= 16};
}

void Screen::clear_screen() {
  const Cell blank_cell = blank();
  for (int row = 1; row <= kWindowRows; ++row) {
    std::fill(std::begin(cells_[row - 1]), std::end(cells_[row - 1]), blank_cell);
    mark_row(row);
  }
  set_cursor(1, 1);
}

void Screen::put_char(char ch) {
  put_chars(std::string_view(&ch, 1));
}

void Screen::put_chars(std::string_view text) {
  while (!text.empty()) {
    // Column 81 has no cell, so the row must end here; otherwise the room would be 0 and the loop
    // would never advance.
    if (cursor_column_ > kScreenColumns) new_line();
    const int columns_left = kScreenColumns - cursor_column_ + 1;
    const auto room = static_cast<std::size_t>(columns_left);
    const std::string_view run = text.substr(0, room);
    Cell written = blank();
    Cell* cell = &cells_[cursor_row_ - 1][cursor_column_ - 1];
    for (char ch : run) {
      written.ch = ch;
      *cell++ = written;
    }
    mark_row(cursor_row_);
    cursor_column_ += static_cast<int>(run.size());
    changes_.cursor_moved = true;
    text.remove_prefix(run.size());
  }
}

void Screen::put_blanks(int count) {
  if (count <= 0) return;
  // The blanks end on the row: move_to_column aims at a column up to 80.
  Cell* first = &cells_[cursor_row_ - 1][cursor_column_ - 1];
  std::fill(first, first + count, blank());
  mark_row(cursor_row_);
  cursor_column_ += count;
  changes_.cursor_moved = true;
}

void Screen::put_text(std::string_view text) {
  if (text.empty()) return;
  const int room = kScreenColumns - cursor_column_ + 1;
  // From column 30 there is room for 51 characters, so 52 start on the next row. At column 1 a
  // long text stays put, since moving it would only leave an empty row.
  if (cursor_column_ > 1 && static_cast<int>(text.size()) > room) new_line();
  put_chars(text);
}

void Screen::put_line(std::string_view text) {
  put_text(text);
  new_line();
}

void Screen::new_line() {
  if (cursor_row_ < kWindowRows) {
    set_cursor(cursor_row_ + 1, 1);
  } else {
    scroll_up();
    set_cursor(kWindowRows, 1);
  }
}

void Screen::scroll_up() {
  // The ranges overlap, but a forward copy is sound because the destination begins before the
  // source.
  std::copy(&cells_[1][0], &cells_[kWindowRows][0], &cells_[0][0]);
  std::fill(std::begin(cells_[kWindowRows - 1]), std::end(cells_[kWindowRows - 1]), blank());
  // Rows waiting to be drawn move up with their contents; row 1's are gone.
  std::bitset<kScreenRows + 1> moved;
  for (int row = 2; row <= kWindowRows; ++row) moved[row - 1] = changes_.rows[row];
  moved.set(kWindowRows);
  changes_.rows = moved;
  ++changes_.scrolls;
}

void Screen::move_to_column(int n) {
  // Targets beyond 80 wrap: 85 becomes 84 % 80 + 1 = 5.
  const int target = n < 1 ? 1 : ((n - 1) % kScreenColumns) + 1;
  // A cursor resting at column 81 always takes this branch, so put_blanks never starts outside the
  // row.
  if (cursor_column_ > target) {
    new_line();
    put_blanks(target - 1);
  } else {
    put_blanks(target - cursor_column_);
  }
}

void Screen::set_colour(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 7) {
    std::fprintf(stderr, "screen: colour %d on %d is out of range\n", foreground, background);
    std::abort();
  }
  foreground_ = foreground;
  background_ = background;
}

void Screen::put_cell(int row, int column, char ch) {
  check_cell(row, column);
  // check_cell admits row 25, which may be read but not written.
  if (row > kWindowRows) {
    std::fprintf(stderr, "screen: row %d is outside the text window\n", row);
    std::abort();
  }
  Cell& c = cells_[row - 1][column - 1];
  c = blank();
  c.ch = ch;
  mark_row(row);
}

void Screen::set_cursor(int row, int column) {
  // Column 81 is accepted as the resting place after a full row.
  if (row < 1 || row > kWindowRows || column < 1 || column > kScreenColumns + 1) {
    std::fprintf(stderr, "screen: cursor %d,%d is outside the text window\n", row, column);
    std::abort();
  }
  cursor_row_ = row;
  cursor_column_ = column;
  changes_.cursor_moved = true;
}

const Cell& Screen::cell(int row, int column) const {
  check_cell(row, column);
  return cells_[row - 1][column - 1];
}

std::span<const Cell, kScreenColumns> Screen::row_cells(int row) const {
  check_cell(row, 1);
  return std::span<const Cell, kScreenColumns>(cells_[row - 1]);
}

std::string Screen::row_text(int row) const {
  std::string text;
  for (int col = 1; col <= kScreenColumns; ++col) text += cell(row, col).ch;
  // On an all-blank row npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

ScreenChanges Screen::take_changes() {
  ScreenChanges taken = changes_;
  changes_ = ScreenChanges{};
  return taken;
}

}  // namespace kit
