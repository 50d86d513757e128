// The rules of the paper line: the column count, fitting a text on the line,
// reaching a column with blanks, and the line end as carriage return and line
// feed exactly once. It turns the writing operations into the bytes that go to
// the printer and knows nothing of where they go.
#pragma once

#include <string>
#include <string_view>

namespace kit {

class PrinterStream {
 public:
  static constexpr int line_width = 80;

  // Each appends the bytes the operation sends to `out`.
  void put_text(std::string_view text, std::string& out);
  void end_line(std::string& out);
  void move_to_column(int n, std::string& out);

  // The number of characters on the current paper line.
  int column() const { return column_; }

 private:
  void send(char ch, std::string& out);

  int column_ = 0;
  // Set while the last character sent was a carriage return, whose line feed
  // has already gone out with it.
  bool after_carriage_return_ = false;
  // The bytes of a UTF-8 character still to come.
  int bytes_left_ = 0;
};

}  // namespace kit
