// The paper line's rules. Every character goes through send(): a carriage
// return brings its line feed at once, and a line feed that follows such a
// carriage return is dropped, so a line end is CR LF however it was asked for.
// The 80th printable character ends its line at once. A character of UTF-8
// takes one column whatever its length, and a line ends after its last byte.
#include "kit/printer/printer_stream.h"

#include <algorithm>

namespace kit {

namespace {

constexpr char carriage_return = '\r';
constexpr char line_feed = '\n';
constexpr char backspace = '\b';

bool is_printable(char ch) {
  return static_cast<unsigned char>(ch) >= 32;
}

// A UTF-8 byte after a character's first, which takes no column of its own.
bool goes_on_a_character(char ch) {
  return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

// The bytes that follow a character's first in UTF-8.
int bytes_after(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  return byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
}

}  // namespace

void PrinterStream::send(char ch, std::string& out) {
  if (ch == line_feed && after_carriage_return_) {
    after_carriage_return_ = false;
    return;
  }
  out.push_back(ch);
  after_carriage_return_ = false;
  if (bytes_left_ > 0 && goes_on_a_character(ch)) {
    if (--bytes_left_ == 0 && column_ >= line_width) end_line(out);
    return;
  }
  bytes_left_ = 0;
  if (is_printable(ch)) {
    ++column_;
    bytes_left_ = bytes_after(ch);
  } else if (ch == carriage_return) {
    column_ = 0;
    out.push_back(line_feed);
    after_carriage_return_ = true;
  } else if (ch == backspace && column_ > 0) {
    --column_;
  }
  if (is_printable(ch) && bytes_left_ == 0 && column_ >= line_width) end_line(out);
}

void PrinterStream::end_line(std::string& out) {
  send(carriage_return, out);
  send(line_feed, out);
}

void PrinterStream::put_text(std::string_view text, std::string& out) {
  if (text.empty()) return;
  const auto room = static_cast<std::string_view::size_type>(line_width - column_);
  const auto characters = static_cast<std::string_view::size_type>(
      std::count_if(text.begin(), text.end(), [](char ch) { return !goes_on_a_character(ch); }));
  if (column_ > 0 && characters > room) end_line(out);
  for (char ch : text) send(ch, out);
}

void PrinterStream::move_to_column(int n, std::string& out) {
  const int target = n < 1 ? 1 : (n - 1) % line_width + 1;
  if (column_ + 1 > target) end_line(out);
  const int blanks = target - (column_ + 1);
  for (int i = 0; i < blanks; ++i) send(' ', out);
}

}  // namespace kit
