// A keyboard and a display for tests: keys are queued up front, and the display
// counts bells and the times it was asked to show the screen.
#pragma once

#include <deque>
#include <stdexcept>
#include <string_view>

#include "kit/console/key_decoder.h"
#include "kit/console/terminal_io.h"

namespace kit {

// Thrown by next_key when a test runs out of keys, so a wait never hangs a test.
struct OutOfKeys : std::runtime_error {
  OutOfKeys() : std::runtime_error("the test typed no more keys") {}
};

class FakeKeyboard : public Keyboard {
 public:
  // Queues the keys that these terminal bytes decode to (a lone ESC at the end counts).
  void type(std::string_view bytes) {
    for (unsigned char b : bytes) decoder_.feed(b);
    decoder_.timeout();
    while (auto key = decoder_.take()) keys_.push_back(*key);
  }
  void press(Key key) { keys_.push_back(key); }

  std::optional<Key> poll_key() override {
    if (keys_.empty()) return std::nullopt;
    Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  Key next_key() override {
    if (auto key = poll_key()) return *key;
    throw OutOfKeys();
  }
  void discard_typeahead() override { keys_.clear(); }
  std::size_t waiting() const { return keys_.size(); }

 private:
  KeyDecoder decoder_;
  std::deque<Key> keys_;
};

class FakeDisplay : public Display {
 public:
  void show(Screen& screen) override {
    screen.take_changes();
    ++shows;
  }
  void bell(Screen&) override { ++bells; }
  int bells = 0;
  int shows = 0;
};

}  // namespace kit
