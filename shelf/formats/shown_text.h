// Text from a file, a page or the database made safe to send to a terminal, a
// printer or a message: no control character leaves raw. The one rule: a C0
// control is shown in caret notation (ESC is "^[", BEL "^G", a carriage
// return "^M"), DEL is "^?", a C1 control (U+0080 to U+009F) is shown as
// "\u009B", and a byte that is not UTF-8 is U+FFFD. Every other character
// stays as it is; what is shown holds printable characters only, and showing
// it again changes nothing.
#pragma once

#include <string>
#include <string_view>

namespace shelf {

// The text for one line: a line feed is shown too ("^J").
std::string shown_line(std::string_view text);

// The text of several lines: its line feeds are kept.
std::string shown_lines(std::string_view text);

// Whether the text holds a control character or a byte that is not UTF-8,
// which shown_line() would show.
bool holds_control(std::string_view text);

}  // namespace shelf
