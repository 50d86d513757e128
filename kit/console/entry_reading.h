// Reading a finished entry as a number or as one text item, by the rules of the
// suite's prompts: blanks around a number, E or D exponents, &H and &O whole
// numbers, a comma that makes a second item, double quotes around a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

enum class NumberVerdict { accepted, redo, overflow };

struct NumberReading {
  NumberVerdict verdict = NumberVerdict::redo;
  float value = 0;
};

// The number an entry holds, rounded to single precision; an empty entry is 0.
NumberReading read_number_entry(std::string_view entry);

// The one text item an entry holds, or none when it holds a second item.
std::optional<std::string> read_text_entry(std::string_view entry);

}  // namespace kit
