// The decoder's states: ground, after ESC, inside a CSI (ESC [) or SS3 (ESC O)
// sequence, the Linux console's ESC [ [ function keys, inside a UTF-8
// character, inside a terminal's string (ESC ] or ESC P, up to its end), the rest
// of a sequence too long to be a key, and the three bytes of a mouse report.
// Escape sequences are looked up whole in the sequence table.
#include "kit/console/key_decoder.h"

#include "kit/console/key_sequences.h"

namespace kit {

namespace {
// A sequence longer than this is not a key; the rest of it is dropped unread.
constexpr std::size_t kLongestSequence = 32;
// ESC [ M is followed by the button, column and row of a mouse report, a byte each.
constexpr int kMouseReportBytes = 3;

bool is_final_byte(unsigned char b) {
  return b >= 0x40 && b <= 0x7E;
}
bool is_control_byte(unsigned char b) {
  return b < 0x20 || b == 0x7F;
}

int utf8_continuations(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}
}  // namespace

void KeyDecoder::ground_byte(unsigned char byte) {
  if (byte == chars::esc) {
    state_ = State::escape;
    sequence_.clear();
  } else if (byte == 0x7F || byte == chars::backspace) {
    keys_.push_back(Key::character(chars::backspace));
  } else if (byte == 0) {
    keys_.push_back(Key::unshowable(0));
  } else if (byte < 0x80) {
    keys_.push_back(Key::character(byte));
  } else if (int more = utf8_continuations(byte); more > 0) {
    state_ = State::utf8;
    sequence_.assign(1, static_cast<char>(byte));
    utf8_left_ = more;
  } else {
    keys_.push_back(Key::unshowable(byte));
  }
}

void KeyDecoder::feed(unsigned char byte) {
  switch (state_) {
    case State::ground:
      ground_byte(byte);
      return;
    case State::utf8:
      if ((byte & 0xC0) == 0x80) {
        if (--utf8_left_ == 0) {
          keys_.push_back(Key::unshowable(static_cast<unsigned char>(sequence_[0])));
          reset();
        }
        return;
      }
      keys_.push_back(Key::unshowable(static_cast<unsigned char>(sequence_[0])));
      reset();
      ground_byte(byte);
      return;
    case State::device_control:
      if (string_length_ == 0 && (is_control_byte(byte) || byte >= 0x80)) {
        alt_p();  // no string can begin so: ESC P was ALT+P
        ground_byte(byte);
        return;
      }
      string_byte(byte);
      return;
    case State::operating_system_command:
      string_byte(byte);
      return;
    case State::mouse_report:
      if (--mouse_bytes_left_ == 0) reset();
      return;
    case State::escape:
      escape_byte(byte);
      return;
    case State::linux_function:
      sequence_ += static_cast<char>(byte);
      finish_sequence();
      return;
    case State::csi:
    case State::ss3:
    case State::overlong_sequence:
      sequence_byte(byte);
      return;
  }
}

void KeyDecoder::escape_byte(unsigned char byte) {
  if (byte == ']' || byte == 'P') {
    state_ = byte == ']' ? State::operating_system_command : State::device_control;
    string_length_ = 0;
  } else if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::csi : State::ss3;
    sequence_.assign(1, static_cast<char>(byte));
  } else if (byte == chars::esc || is_control_byte(byte) || byte >= 0x80) {
    keys_.push_back(Key::character(chars::esc));
    reset();
    ground_byte(byte);
  } else {
    // ALT with a character: known for letters and digits, dropped otherwise.
    if (auto scan_code = lookup_sequence(std::string(1, static_cast<char>(byte)))) {
      keys_.push_back(Key::extended(*scan_code));
    }
    reset();
  }
}

// A terminal's string, never a key: dropped whole, up to the ESC of its end
// (ESC \) or, for ESC ], a BEL.
void KeyDecoder::string_byte(unsigned char byte) {
  if (byte == chars::esc) {
    reset();
    state_ = State::escape;
  } else if (byte == 7) {
    reset();
  } else {
    ++string_length_;
  }
}

void KeyDecoder::sequence_byte(unsigned char byte) {
  if (is_control_byte(byte) || byte >= 0x80) {
    // Not part of any sequence: the broken sequence is dropped, the byte is a key of its own.
    reset();
    ground_byte(byte);
    return;
  }
  if (state_ == State::overlong_sequence) {
    if (is_final_byte(byte)) reset();
    return;
  }
  sequence_ += static_cast<char>(byte);
  if (state_ == State::csi && sequence_ == "[[") {
    state_ = State::linux_function;
  } else if (state_ == State::csi && sequence_ == "[M") {
    state_ = State::mouse_report;
    mouse_bytes_left_ = kMouseReportBytes;
  } else if (state_ == State::ss3 && byte >= '0' && byte <= '9' && sequence_.size() < 4) {
    // SS3 with a modifier digit, as older xterms send modified F1-F4.
  } else if (is_final_byte(byte) || (state_ == State::csi && byte == '$') || state_ == State::ss3) {
    finish_sequence();  // rxvt ends its SHIFT forms with '$'
  } else if (sequence_.size() > kLongestSequence) {
    state_ = State::overlong_sequence;
    sequence_.clear();
  }
}

void KeyDecoder::alt_p() {
  sequence_ = "P";
  finish_sequence();
}

void KeyDecoder::finish_sequence() {
  if (auto scan_code = lookup_sequence(sequence_)) keys_.push_back(Key::extended(*scan_code));
  reset();
}

void KeyDecoder::timeout() {
  switch (state_) {
    case State::ground:
      return;
    case State::escape:
      keys_.push_back(Key::character(chars::esc));
      break;
    case State::utf8:
      keys_.push_back(Key::unshowable(static_cast<unsigned char>(sequence_[0])));
      break;
    case State::ss3:
      // ESC O and nothing more is ALT+O.
      if (sequence_ == "O") finish_sequence();
      break;
    case State::device_control:
      // ESC P and nothing more is ALT+P.
      if (string_length_ == 0) alt_p();
      break;
    case State::csi:
    case State::linux_function:
    case State::operating_system_command:
    case State::overlong_sequence:
    case State::mouse_report:
      break;  // an unfinished sequence is dropped
  }
  reset();
}

std::optional<Key> KeyDecoder::take() {
  if (keys_.empty()) return std::nullopt;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

KeyDecoder::Wait KeyDecoder::wait_needed() const {
  switch (state_) {
    case State::ground:
      return Wait::none;
    case State::escape:
      return Wait::lone_escape;
    case State::utf8:
      return Wait::rest_of_character;
    default:
      return Wait::rest_of_sequence;
  }
}

}  // namespace kit
