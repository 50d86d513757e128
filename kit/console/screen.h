// The screen model: 25 rows of 80 character cells, the text window of rows 1 to 24,
// the cursor and the current colour, with the writing rules every screen of the
// suite is built by (room check, column 81, the line end that scrolls rows 2-24 at
// the bottom). It does no I/O: a renderer reads the cells and the record of what
// changed, and tests read every cell.
#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kit {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kWindowRows = 24;  // the text window: rows 1 to 24

struct Cell {
  char ch = ' ';
  std::uint8_t foreground = 7;  // 0-15
  std::uint8_t background = 0;  // 0-7
  bool blink = false;
  bool operator==(const Cell&) const = default;
};

// What changed since the renderer last looked: rows to draw, how many times the
// text window scrolled up by one row before those rows are drawn, and whether the
// cursor moved.
struct ScreenChanges {
  std::bitset<kScreenRows + 1> rows;  // index 1..24
  int scrolls = 0;
  bool cursor_moved = false;
  bool any() const { return rows.any() || scrolls > 0 || cursor_moved; }
};

class Screen {
 public:
  Screen();

  void clear_screen();
  void put_text(std::string_view text);
  void put_line(std::string_view text);
  void new_line();
  void move_to_column(int n);
  void set_colour(int foreground, int background);

  // Writes one character at the cursor with the line end at column 81 first; no room check.
  void put_char(char ch);
  // Puts a character into a text-window cell in the current colour; the cursor stays.
  void put_cell(int row, int column, char ch);
  // Scrolls rows 2-24 up by one row; row 24 becomes blank in the current colour.
  void scroll_up();
  void set_cursor(int row, int column);

  const Cell& cell(int row, int column) const;
  // The 80 cells of a row, column 1 first.
  std::span<const Cell, kScreenColumns> row_cells(int row) const;
  std::string row_text(int row) const;  // the 80 characters of a row, trailing blanks cut
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  ScreenChanges take_changes();

 private:
  Cell blank() const;
  // Writes the characters from the cursor, each with the line end at column 81 first.
  void put_chars(std::string_view text);
  // Blanks from the cursor to a column before 81 on its row.
  void put_blanks(int count);
  void mark_row(int row) { changes_.rows.set(row); }

  Cell cells_[kScreenRows][kScreenColumns];
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  ScreenChanges changes_;
};

}  // namespace kit
