// The console: the one way a program of the suite talks to the user. It owns the
// screen model and puts it on the terminal before every wait, reads numbers and
// texts through the entry editor with the "? " prompt and "Redo from start",
// takes single keys, and sounds the beep. CTRL+C in an entry writes "*Break*"
// behind the entry and hands over to the break handler, which ends the program.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "kit/console/screen.h"
#include "kit/console/terminal_io.h"

namespace kit {

class Console {
 public:
  // Called after "*Break*" has been written; it ends the program (tests may throw).
  using BreakHandler = std::function<void()>;

  Console(Keyboard& keyboard, Display& display, BreakHandler on_break);

  void clear_screen() { screen_.clear_screen(); }
  void put_text(std::string_view text) { screen_.put_text(text); }
  void put_line(std::string_view text) { screen_.put_line(text); }
  void new_line() { screen_.new_line(); }
  void move_to_column(int n) { screen_.move_to_column(n); }
  void set_colour(int foreground, int background) { screen_.set_colour(foreground, background); }
  // move_to_column with n, then put_line of the text.
  void put_line_at(int column, std::string_view text);

  float read_number(std::string_view prompt);
  std::string read_text(std::string_view prompt);
  // The oldest waiting key as one or two characters, or the empty text at once.
  std::string read_key();
  void wait_key();
  void beep() { display_.bell(screen_); }

  // Puts the model on the terminal now.
  void flush() { display_.show(screen_); }
  Screen& screen() { return screen_; }

 private:
  std::string take_entry(std::string_view prompt);
  void redo_from_start(std::string_view extra_line);

  Keyboard& keyboard_;
  Display& display_;
  BreakHandler on_break_;
  Screen screen_;
};

}  // namespace kit
