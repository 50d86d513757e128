// Menu selections and the hand-over notice.
#include "kit/console/menu_selection.h"

#include <cmath>
#include <string>

namespace kit {

float read_selection(Console& console, std::string_view prompt, int last_entry,
                     BeforeEachPrompt before) {
  for (;;) {
    if (before == BeforeEachPrompt::two_empty_lines) {
      console.put_line("");
      console.put_line("");
    }
    const float selection = console.read_number(prompt);
    // The bounds apply to the unrounded number: with last_entry 8, 7.5 is returned, while 0.5 and
    // 8.5 are refused.
    if (selection >= 1 && selection <= static_cast<float>(last_entry)) return selection;
    console.beep();
  }
}

// 2.5 floors to 2, differs and gives 0; 3.0 gives 3. The cast needs a value within int's range.
int whole_entry(float selection) {
  return std::floor(selection) == selection ? static_cast<int>(selection) : 0;
}

// "%2d) " by hand: printf's code is pages drawing a menu need not touch.
std::string numbered_entry(int number, std::string_view words) {
  std::string numbered = std::to_string(number);
  // The size test also keeps the unsigned subtraction from wrapping for three characters or more,
  // such as "100".
  if (numbered.size() < 2) numbered.insert(0, 2 - numbered.size(), ' ');
  numbered += ") ";
  numbered += words;
  return numbered;
}

void show_loading_notice(Console& console) {
  console.set_colour(23, 0);
  console.put_line("");
  console.put_line_at(30, "Loading Menu");
  // Without this, text put later would blink too.
  console.set_colour(7, 0);
}

}  // namespace kit
