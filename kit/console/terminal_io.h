// The two faces of the platform's terminal that the console needs: a keyboard
// that hands out decoded keys in the order typed, and a display that puts the
// screen model on the terminal and rings the bell. The real ones talk to the
// user's terminal; tests use their own.
#pragma once

#include <optional>

#include "kit/console/keys.h"
#include "kit/console/screen.h"

namespace kit {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The oldest waiting key, or none at once when no key is waiting.
  virtual std::optional<Key> poll_key() = 0;
  // Sleeps until a key arrives and returns it.
  virtual Key next_key() = 0;
  // Throws away every key already typed.
  virtual void discard_typeahead() = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  // Puts what changed in the model on the terminal and flushes it.
  virtual void show(Screen& screen) = 0;
  // Rings the bell after what has been drawn so far.
  virtual void bell(Screen& screen) = 0;
};

}  // namespace kit
