// Reading a menu selection: a number from 1 to the menu's last entry. A number
// outside that range is refused with a beep and asked for again; a number in
// range is returned as it is, fractions included, for the menu to compare.
#pragma once

#include <string>
#include <string_view>

#include "kit/console/console.h"

namespace kit {

enum class BeforeEachPrompt { nothing, two_empty_lines };

float read_selection(Console& console, std::string_view prompt, int last_entry,
                     BeforeEachPrompt before);

// The entry a selection equals, or 0 for a fraction that equals none.
int whole_entry(float selection);

// A recipe menu's entry: the number right-aligned in two positions, ")" and a blank, the words.
std::string numbered_entry(int number, std::string_view words);

// Before a hand-over: an empty line and a blinking "Loading Menu" at column 30,
// below what stands on the screen, then the colour back to light grey on black.
void show_loading_notice(Console& console);

}  // namespace kit
