// The paper line's rules as they reach the printer: line ends, the room check
// of put_text, reaching a column, the automatic line end at 80 and how control
// characters move the column count.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "kit/printer/printer.h"
#include "testing/printer_memory.h"

namespace kit {
namespace {

// Checks the bytes that PrinterPort's writing calls put on a paper kept in memory. Each table row
// holds a name, the calls to make and the exact bytes expected, and one parameterized test runs
// the rows of all three tables. The first table covers line ends and the room check, the second
// reaching a column, the third control characters and UTF-8. The column count is never read
// directly; it shows in how many blanks a later move_to_column sends.
std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}
std::string letters(int count) {
  return std::string(static_cast<std::size_t>(count), 'x');
}

// One row of a table: its name in words, the calls made on a fresh port, and all the bytes they
// must send.
struct StreamCase {
  const char* what;
  std::function<void(PrinterPort&)> print;
  std::string paper;
};

// A case as a failure message shows it: its words, not its bytes.
void PrintTo(const StreamCase& c, std::ostream* out) {
  *out << c.what;
}

// A case's test name: its words run together, each begun in capitals
// ("TheCakeHeadingAtColumn31").
std::string case_name(const ::testing::TestParamInfo<StreamCase>& info) {
  std::string name;
  bool word_start = true;
  for (const char c : std::string_view(info.param.what)) {
    // GoogleTest accepts no blanks or hyphens in a test name, so they are left out and only start
    // a new word: "a 76-character line" becomes "A76CharacterLine". The cast is needed because
    // isalnum is undefined for negative values.
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      word_start = true;
      continue;
    }
    name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    word_start = false;
  }
  return name;
}

class PaperStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(PaperStream, SendsExactlyTheseBytes) {
  // Declared before the port, so it outlives the port that prints into it.
  MemoryPrinter printer;
  PrinterPort port([](PrinterFault, CallSite) { ADD_FAILURE() << "no fault expected"; },
                   printer.opener());
  GetParam().print(port);
  EXPECT_EQ(printer.paper(), GetParam().paper) << GetParam().what;
}

// The 80th character ends its line by itself, so put_line's own line end after exactly 80 leaves
// an empty line. A text is moved to a new line only when the current one has begun and the room is
// too small: 70 + 10 fits, 70 + 11 does not.
const StreamCase line_cases[] = {
    {"the cake heading at column 31",
     [](PrinterPort& p) {
       p.move_to_column(31);
       p.put_line("RIDAR and FROSTING");
     },
     blanks(30) + "RIDAR and FROSTING\r\n"},
    {"three empty lines",
     [](PrinterPort& p) {
       p.put_line("");
       p.put_line("");
       p.put_line("");
     },
     "\r\n\r\n\r\n"},
    {"a 76-character line", [](PrinterPort& p) { p.put_line(letters(76)); }, letters(76) + "\r\n"},
    {"an 80-character line leaves an empty line after it",
     [](PrinterPort& p) { p.put_line(letters(80)); }, letters(80) + "\r\n\r\n"},
    {"81 characters run on at column 1", [](PrinterPort& p) { p.put_line(letters(81)); },
     letters(80) + "\r\nx\r\n"},
    {"a line that ends at 80 from column 71",
     [](PrinterPort& p) {
       p.put_text(letters(70));
       p.put_line("0123456789");
     },
     letters(70) + "0123456789\r\n\r\n"},
    {"a text one longer than the room ends the line first",
     [](PrinterPort& p) {
       p.put_text(letters(70));
       p.put_text("0123456789A");
     },
     letters(70) + "\r\n0123456789A"},
    {"a text longer than a line at column 0 is not preceded by a line end",
     [](PrinterPort& p) { p.put_text(letters(100)); }, letters(80) + "\r\n" + letters(20)},
    {"a text longer than a line further on ends the line first",
     [](PrinterPort& p) {
       // The 85 letters fit on no line, but since two columns are taken the line is still ended
       // first, and the text then breaks after its 80th letter.
       p.put_text("ab");
       p.put_text(letters(85));
     },
     "ab\r\n" + letters(80) + "\r\n" + letters(5)},
    {"the empty text sends nothing", [](PrinterPort& p) { p.put_text(""); }, ""},
};
INSTANTIATE_TEST_SUITE_P(LineEnds, PaperStream, ::testing::ValuesIn(line_cases), case_name);

// A column n above 80 wraps to (n - 1) % 80 + 1, so 85 gives 5 and 160 gives 80. Reaching column
// 80 takes 79 blanks, one short of the automatic line end.
const StreamCase column_cases[] = {
    {"column 31 at count 0", [](PrinterPort& p) { p.move_to_column(31); }, blanks(30)},
    {"column 31 at count 40",
     [](PrinterPort& p) {
       p.put_text(letters(40));
       p.move_to_column(31);
     },
     letters(40) + "\r\n" + blanks(30)},
    {"column 1 at count 0 sends nothing", [](PrinterPort& p) { p.move_to_column(1); }, ""},
    {"the next column sends nothing",
     [](PrinterPort& p) {
       p.put_text("abc");
       p.move_to_column(4);
     },
     "abc"},
    {"the column just passed ends the line",
     [](PrinterPort& p) {
       // The count is 3, so the next character would land in column 4; column 3 is behind it and
       // can only be reached on a new line.
       p.put_text("abc");
       p.move_to_column(3);
     },
     "abc\r\n  "},
    {"below 1 is column 1",
     [](PrinterPort& p) {
       p.put_text("ab");
       // The first call ends the line; the second finds the count at 0 and sends nothing, so there
       // is one line end, not two.
       p.move_to_column(0);
       p.move_to_column(-7);
     },
     "ab\r\n"},
    {"81 is column 1",
     [](PrinterPort& p) {
       p.put_text("ab");
       p.move_to_column(81);
     },
     "ab\r\n"},
    {"85 is column 5", [](PrinterPort& p) { p.move_to_column(85); }, blanks(4)},
    {"160 is column 80", [](PrinterPort& p) { p.move_to_column(160); }, blanks(79)},
    {"the 80th character ends its line after its last byte",
     [](PrinterPort& p) { p.put_text(letters(79) + "\u6708x"); }, letters(79) + "\u6708\r\nx"},
    {"a text that fits the room in characters, not in bytes, stays on the line",
     [](PrinterPort& p) {
       // The room after "ab" is 78 columns. The second text has 78 characters in 79 bytes, so
       // counting bytes would wrongly end the line before it. Its last character is the 80th and
       // ends the line.
       p.put_text("ab");
       p.put_text(letters(77) + "\u00e8");
     },
     "ab" + letters(77) + "\u00e8\r\n"},
};
INSTANTIATE_TEST_SUITE_P(Columns, PaperStream, ::testing::ValuesIn(column_cases), case_name);

// Each case is followed by move_to_column(6): the blanks it sends show the count.
const StreamCase control_cases[] = {
    {"a carriage return brings its line feed and resets the count",
     [](PrinterPort& p) {
       // Only "c" counts after the carriage return, so four blanks lead to column 6.
       p.put_text("ab\rc");
       p.move_to_column(6);
     },
     "ab\r\nc    "},
    {"a line feed after a carriage return goes out once",
     [](PrinterPort& p) {
       p.put_text("ab\r\nc");
       p.move_to_column(6);
     },
     "ab\r\nc    "},
    {"a line feed alone leaves the count",
     [](PrinterPort& p) {
       // The count goes on from 2 to 3 across the line feed, which leaves two blanks to send.
       p.put_text("ab\nc");
       p.move_to_column(6);
     },
     "ab\nc  "},
    {"a backspace takes one off",
     [](PrinterPort& p) {
       // Three letters less one make a count of 2, hence three blanks.
       p.put_text("abc\b");
       p.move_to_column(6);
     },
     "abc\b   "},
    {"a backspace at count 0 leaves it",
     [](PrinterPort& p) {
       p.put_text("\b");
       p.move_to_column(6);
     },
     "\b     "},
    {"a tab leaves the count",
     [](PrinterPort& p) {
       p.put_text("a\tb");
       p.move_to_column(6);
     },
     "a\tb   "},
    {"a character of UTF-8 is printable and takes one column",
     [](PrinterPort& p) {
       // Five bytes but two characters: the count is 2, and three blanks follow.
       p.put_text("\xC3\xA9\xE6\x9C\x88");
       p.move_to_column(6);
     },
     "\xC3\xA9\xE6\x9C\x88   "},
    {"a byte from 128 up that is no part of a character takes a column",
     [](PrinterPort& p) {
       // With no first byte before it, this continuation byte counts as a printable character of
       // its own, so four blanks follow instead of five.
       p.put_text("\xA9");
       p.move_to_column(6);
     },
     "\xA9    "},
};
INSTANTIATE_TEST_SUITE_P(ControlCharacters, PaperStream, ::testing::ValuesIn(control_cases),
                         case_name);

}  // namespace
}  // namespace kit
