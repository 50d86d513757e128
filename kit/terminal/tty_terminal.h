// The keyboard and display of the user's terminal. The keyboard reads bytes one
// at a time, only as many as the key being decoded needs, so keys typed ahead
// stay in the terminal for the next program after a hand-over; it sleeps in the
// kernel while no key comes. The display renders the model into a buffer and
// writes it with one write.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "kit/console/key_decoder.h"
#include "kit/console/renderer.h"
#include "kit/console/terminal_io.h"
#include "kit/terminal/tty.h"

namespace kit {

class TtyKeyboard : public Keyboard {
 public:
  // `on_redraw`: called when the text window must be drawn afresh during a wait
  // (a resize, a continue).
  explicit TtyKeyboard(std::function<void()> on_redraw) : on_redraw_(std::move(on_redraw)) {}
  std::optional<Key> poll_key() override;
  Key next_key() override;
  void discard_typeahead() override;

 private:
  // Waits up to `milliseconds` (-1: for ever) for a byte; false on time-out.
  // A redraw asked for is done before the wait and when a resize ends it.
  bool byte_ready(int milliseconds);
  void redraw_if_asked();
  void read_key_bytes();

  KeyDecoder decoder_;
  std::function<void()> on_redraw_;
};

class TtyDisplay : public Display {
 public:
  // The opening modes go out with the first screen, in its one write.
  TtyDisplay() : pending_(tty::opening_modes()) {}
  void show(Screen& screen) override;
  void bell(Screen& screen) override;
  // After a resize or a continue: the suite's modes again and the whole text window.
  void redraw(Screen& screen);
  // Writes out what is pending; the next drawing sets its attributes afresh.
  void flush_pending();

 private:
  Renderer renderer_;
  std::string pending_;
};

}  // namespace kit
