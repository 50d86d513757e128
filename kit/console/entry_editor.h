// The entry editor: takes a line of up to 255 characters from the keyboard,
// echoed from the cursor and running on at the right edge, with overwrite and
// insert mode and the editing keys of the PC (BACKSPACE, DEL, the cursor keys,
// HOME, END, CTRL+LEFT/RIGHT by words, CTRL+END, ESC, TAB, INS). It ends on
// ENTER, or on CTRL+C (CTRL+BREAK), which it reports to the caller.
#pragma once

#include <string>

#include "kit/console/terminal_io.h"

namespace kit {

inline constexpr std::size_t kLongestEntry = 255;

enum class EntryEnd { enter, break_key };

struct Entry {
  EntryEnd end = EntryEnd::enter;
  std::string text;
};

// Takes an entry at the screen's cursor. On return the cursor stands behind the
// entry's last character; the line is not ended.
Entry edit_entry(Screen& screen, Keyboard& keyboard, Display& display);

}  // namespace kit
