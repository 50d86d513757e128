// The terminal a test looks at: a libvterm screen fed with what a program
// writes to its pseudo-terminal. It answers what a person would see (the text
// of a row, the colour and blink of a cell, the cursor), counts the bells, and
// notices a switch to the alternate screen. Replies the terminal owes the
// program (cursor position reports and the like) go to a sink given at start.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace e2e {

// Colour of a cell that no colour was set for, and of one set as RGB.
inline constexpr int kDefaultColour = -1;
inline constexpr int kRgbColour = -2;

struct Cell {
  char32_t ch = U' ';
  bool blink = false;
  bool bold = false;
  bool reverse = false;
  int fg = kDefaultColour;  // palette index 0-255, or one of the two above
  int bg = kDefaultColour;
};

// Rows and columns count from 1.
struct CursorPos {
  int row = 1;
  int col = 1;
  bool operator==(const CursorPos&) const = default;
};

class EmulatedScreen {
 public:
  using ReplySink = std::function<void(std::string_view)>;

  EmulatedScreen(int rows, int cols, ReplySink reply);
  ~EmulatedScreen();
  EmulatedScreen(const EmulatedScreen&) = delete;
  EmulatedScreen& operator=(const EmulatedScreen&) = delete;

  void feed(std::string_view bytes);
  void resize(int rows, int cols);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  std::string row(int r) const;            // trailing blanks trimmed
  std::string row_untrimmed(int r) const;  // one character per column
  Cell cell(int r, int c) const;
  CursorPos cursor() const;
  bool contains(std::string_view text) const;  // on any one row

  int bell_count() const { return bells_; }
  bool alt_screen_seen() const { return alt_seen_; }
  bool alt_screen_active() const { return alt_active_; }

  // Every row with its number, and the cursor: for failure messages.
  std::string dump() const;

 private:
  struct Hooks;
  friend struct Hooks;

  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  ReplySink reply_;
  int rows_;
  int cols_;
  int bells_ = 0;
  bool alt_seen_ = false;
  bool alt_active_ = false;
};

}  // namespace e2e
