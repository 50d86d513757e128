// The key decoder: terminal bytes in, keys out. It does no I/O: the reader feeds
// it one byte at a time and tells it when no further byte came within the wait it
// asked for, so that ESC alone is told from the start of an escape sequence and a
// slow link does not split a sequence. A sequence it does not know is dropped
// whole and yields no key; so is what a terminal sends that is no key at all:
// its strings (ESC ] and ESC P), sequences too long to be keys, mouse reports.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "kit/console/keys.h"

namespace kit {

class KeyDecoder {
 public:
  // How long the reader should wait for the next byte before calling timeout().
  enum class Wait { none, lone_escape, rest_of_sequence, rest_of_character };

  void feed(unsigned char byte);
  // No further byte came within the wait: settle what is pending.
  void timeout();
  std::optional<Key> take();
  Wait wait_needed() const;

 private:
  enum class State {
    ground,
    escape,
    csi,
    ss3,
    linux_function,
    utf8,
    operating_system_command,
    device_control,
    overlong_sequence,
    mouse_report
  };
  void finish_sequence();
  void ground_byte(unsigned char byte);
  void escape_byte(unsigned char byte);
  void string_byte(unsigned char byte);
  void sequence_byte(unsigned char byte);
  void alt_p();
  void reset() { state_ = State::ground, sequence_.clear(); }

  State state_ = State::ground;
  std::string sequence_;           // the bytes after ESC, or the UTF-8 bytes so far
  int utf8_left_ = 0;              // continuation bytes still to come
  std::size_t string_length_ = 0;  // bytes of an ESC ] or ESC P string so far
  int mouse_bytes_left_ = 0;       // of the three after ESC [ M
  std::deque<Key> keys_;
};

}  // namespace kit
