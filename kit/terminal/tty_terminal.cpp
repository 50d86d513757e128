// Reading keys from and drawing on the user's terminal.
#include "kit/terminal/tty_terminal.h"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "kit/console/display_modes.h"
#include "kit/terminal/tty.h"
#include "kit/terminal/tty_signals.h"

namespace kit {

namespace {
// ESC alone is decided after a short wait; the rest of a begun sequence, or of
// a UTF-8 character, is waited for longer so a slow link does not split it.
constexpr int kLoneEscapeWait = 40;
constexpr int kSequenceWait = 400;
constexpr int kCharacterWait = 200;

int wait_for(KeyDecoder::Wait wait) {
  switch (wait) {
    case KeyDecoder::Wait::lone_escape:
      return kLoneEscapeWait;
    case KeyDecoder::Wait::rest_of_sequence:
      return kSequenceWait;
    case KeyDecoder::Wait::rest_of_character:
      return kCharacterWait;
    case KeyDecoder::Wait::none:
      break;
  }
  return 0;
}

[[noreturn]] void terminal_gone() {
  tty::restore();
  std::_Exit(1);
}
}  // namespace

void TtyKeyboard::redraw_if_asked() {
  if (tty::take_redraw() && on_redraw_) on_redraw_();
}

bool TtyKeyboard::byte_ready(int milliseconds) {
  for (;;) {
    redraw_if_asked();
    pollfd input{tty::input_fd(), POLLIN, 0};
    timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    const int ready = ppoll(&input, 1, milliseconds < 0 ? nullptr : &wait, &tty::wait_mask());
    if (ready > 0) {
      if (input.revents & (POLLHUP | POLLERR | POLLNVAL) && !(input.revents & POLLIN)) {
        terminal_gone();
      }
      return true;
    }
    if (ready == 0) return false;
    if (errno != EINTR) terminal_gone();
    if (milliseconds >= 0) {  // a short wait is simply over
      redraw_if_asked();
      return false;
    }
  }
}

void TtyKeyboard::read_key_bytes() {
  for (;;) {
    unsigned char byte = 0;
    const ssize_t n = read(tty::input_fd(), &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {  // a terminal another program left non-blocking
      byte_ready(-1);
      continue;
    }
    if (n != 1) terminal_gone();
    decoder_.feed(tty::as_typed(byte));
    const KeyDecoder::Wait wait = decoder_.wait_needed();
    if (wait == KeyDecoder::Wait::none) return;
    if (!byte_ready(wait_for(wait))) {
      decoder_.timeout();
      return;
    }
  }
}

std::optional<Key> TtyKeyboard::poll_key() {
  while (true) {
    if (auto key = decoder_.take()) return key;
    if (!byte_ready(0)) return std::nullopt;
    read_key_bytes();
  }
}

Key TtyKeyboard::next_key() {
  for (;;) {
    if (auto key = decoder_.take()) return *key;
    if (byte_ready(-1)) read_key_bytes();
  }
}

void TtyKeyboard::discard_typeahead() {
  tty::discard_input();
  decoder_ = KeyDecoder{};
}

void TtyDisplay::show(Screen& screen) {
  renderer_.render(screen, Renderer::Scope::changes, pending_);
  flush_pending();
}

void TtyDisplay::bell(Screen& screen) {
  renderer_.render(screen, Renderer::Scope::changes, pending_);
  pending_ += '\a';
}

void TtyDisplay::redraw(Screen& screen) {
  pending_ += kSuiteModes;  // setting the scroll region moves the cursor: it is placed after
  renderer_.forget_terminal();
  renderer_.render(screen, Renderer::Scope::everything, pending_);
  flush_pending();
}

void TtyDisplay::flush_pending() {
  tty::write_all(pending_);
  pending_.clear();
}

}  // namespace kit
