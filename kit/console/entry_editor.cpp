// The entry editor. The entry lives in a string; its echo is drawn into the
// screen model from a start position counted as a cell offset in the text
// window, which moves up a row whenever the echo makes the window scroll.
#include "kit/console/entry_editor.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace kit {

namespace {

// Edits one entry in a loop that places the cursor, shows the screen, waits for a key and hands it
// to a handler, until ENTER or CTRL+C. Handlers change the text, the position in it and the insert
// mode; those that change the text also redraw the echo from the changed index on. Redrawing may
// scroll the window, which shifts the stored start position. Letters and digits count as word
// characters for the word moves.
bool is_word_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// One object serves one entry. The position stays between 0 and the text's length, where the
// length itself means behind the last character.
class EntryEditor {
 public:
  EntryEditor(Screen& screen, Keyboard& keyboard, Display& display)
      : screen_(screen), keyboard_(keyboard), display_(display) {
    const int row = screen.cursor_row();
    const int column = screen.cursor_column();
    // A cursor past the last column belongs to a full row, so the entry's first cell is the first
    // of the next row: row 1, column 81 gives offset 80, while row 2, column 5 gives 84.
    starts_after_full_row_ = column > kScreenColumns;
    start_ =
        starts_after_full_row_ ? row * kScreenColumns : (row - 1) * kScreenColumns + column - 1;
  }

  Entry run() {
    for (;;) {
      place_cursor();
      display_.show(screen_);
      const Key key = keyboard_.next_key();
      if (key.is_character(chars::enter)) return finish(EntryEnd::enter);
      if (key.is_character(chars::ctrl_c)) return finish(EntryEnd::break_key);
      handle(key);
    }
  }

 private:
  enum class Mode { overwrite, insert };

  Entry finish(EntryEnd end) {
    // The cursor may stand inside the text; moving it to the end lets the caller write on behind
    // the entry without overwriting it.
    position_ = text_.size();
    place_cursor();
    return Entry{end, text_};
  }

  void handle(const Key& key) {
    if (key.kind == Key::Kind::character) return handle_character(key.code);
    if (key.kind == Key::Kind::extended) return handle_extended(key.code);
    beep();
  }

  void handle_character(std::uint8_t c) {
    if (c >= 32 && c <= 126) return type(static_cast<char>(c));
    if (c == chars::backspace) return backspace();
    if (c == chars::tab) return tab();
    if (c == chars::esc) {
      erase_from(0);
      mode_ = Mode::overwrite;
      return;
    }
    beep();
  }

  void handle_extended(std::uint8_t s) {
    switch (s) {
      case scan::del:
        if (position_ < text_.size()) erase_at(position_);
        // Returning here, as INS does too, skips the switch to overwrite mode below the switch
        // statement.
        return;
      case scan::ins:
        mode_ = mode_ == Mode::insert ? Mode::overwrite : Mode::insert;
        return;
      case scan::left:
        if (position_ > 0) --position_;
        break;
      case scan::right:
        if (position_ < text_.size()) ++position_;
        break;
      case scan::home:
        position_ = 0;
        break;
      case scan::end:
        position_ = text_.size();
        break;
      case scan::ctrl_left:
        position_ = previous_word_start();
        break;
      case scan::ctrl_right:
        position_ = next_word_start();
        break;
      case scan::ctrl_end:
        erase_from(position_);
        break;
      default:
        if (!scan::is_function_key(s)) beep();
        return;
    }
    mode_ = Mode::overwrite;  // moving and erasing keys end insert mode
  }

  void type(char c) {
    if (mode_ == Mode::overwrite && position_ < text_.size()) {
      text_[position_] = c;
      draw_from(position_, text_.size());
      ++position_;
      return;
    }
    // Only growth is refused: a full entry can still be overwritten in place.
    if (text_.size() >= kLongestEntry) return beep();
    const std::size_t old_size = text_.size();
    text_.insert(position_, 1, c);
    draw_from(position_, old_size);
    ++position_;
  }

  void backspace() {
    if (position_ > 0) {
      --position_;
      erase_at(position_);
    } else if (!text_.empty()) {
      erase_at(0);
    }
  }

  void tab() {
    do {
      if (mode_ == Mode::insert || position_ >= text_.size()) {
        // type would refuse the blank without moving the position, and at 255, which is no
        // multiple of 8, the loop would never end.
        if (text_.size() >= kLongestEntry) return beep();
      }
      type(' ');
    } while (position_ % 8 != 0);
  }

  void erase_at(std::size_t index) {
    const std::size_t old_size = text_.size();
    text_.erase(index, 1);
    draw_from(index, old_size);
  }

  void erase_from(std::size_t index) {
    const std::size_t old_size = text_.size();
    // Callers pass 0 or the current position, so this only ever shortens the text.
    text_.resize(index);
    position_ = index;
    draw_from(index, old_size);
  }

  std::size_t previous_word_start() const {
    // Skips what lies between words, then the word itself: in "abc def" position 7 goes to 4, and
    // 4 goes to 0.
    std::size_t p = position_;
    while (p > 0 && !is_word_char(text_[p - 1])) --p;
    while (p > 0 && is_word_char(text_[p - 1])) --p;
    return p;
  }

  std::size_t next_word_start() const {
    std::size_t p = position_;
    while (p < text_.size() && is_word_char(text_[p])) ++p;
    while (p < text_.size() && !is_word_char(text_[p])) ++p;
    return p;
  }

  // Makes sure the row of a cell offset is on the screen, scrolling the window.
  int row_of(int offset) {
    // With 24 rows of 80 cells, offset 1920 would be row 25; one scroll makes it 1840, row 24, and
    // moves the start up by the same 80 cells.
    while (offset / kScreenColumns + 1 > kWindowRows) {
      screen_.scroll_up();
      start_ -= kScreenColumns;
      offset -= kScreenColumns;
    }
    if (offset < 0) {
      std::fprintf(stderr, "entry: the entry's start has left the screen\n");
      std::abort();
    }
    return offset / kScreenColumns + 1;
  }

  // Redraws the echo from an index to the end of what was shown before.
  void draw_from(std::size_t from, std::size_t old_size) {
    // After a deletion the old length is the larger one, so the cells behind the shortened text
    // are overwritten with blanks.
    const std::size_t end = std::max(text_.size(), old_size);
    for (std::size_t i = from; i < end; ++i) {
      // row_of may change the start, so it is read afresh for each character; a value kept from
      // before the loop would scroll again for the next one.
      const int row = row_of(start_ + static_cast<int>(i));
      const int offset = start_ + static_cast<int>(i);
      screen_.put_cell(row, offset % kScreenColumns + 1, i < text_.size() ? text_[i] : ' ');
    }
  }

  void place_cursor() {
    const int offset = start_ + static_cast<int>(position_);
    const bool at_end = position_ == text_.size();
    // An empty entry that began at column 1 also has an offset divisible by 80, but its cursor
    // must stay at column 1, hence the last condition.
    if (at_end && offset % kScreenColumns == 0 && (!text_.empty() || starts_after_full_row_)) {
      // The entry ends at the right edge: the cursor stays on that row, at column 81.
      screen_.set_cursor(offset / kScreenColumns, kScreenColumns + 1);
      return;
    }
    const int row = row_of(offset);
    screen_.set_cursor(row, (start_ + static_cast<int>(position_)) % kScreenColumns + 1);
  }

  void beep() { display_.bell(screen_); }

  Screen& screen_;
  Keyboard& keyboard_;
  Display& display_;
  std::string text_;
  std::size_t position_ = 0;
  int start_ = 0;  // cell offset of the entry's first character in the text window
  // Needed while the entry is empty, when the start offset alone cannot tell column 81 from column
  // 1 of the next row.
  bool starts_after_full_row_ = false;
  Mode mode_ = Mode::overwrite;
};

}  // namespace

Entry edit_entry(Screen& screen, Keyboard& keyboard, Display& display) {
  return EntryEditor(screen, keyboard, display).run();
}

}  // namespace kit
