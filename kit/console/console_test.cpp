// The console's prompts and the entry editor, driven by typed keys and read back
// from the screen model.
#include "kit/console/console.h"

#include <gtest/gtest.h>

#include <random>

#include "kit/console/entry_editor.h"
#include "testing/fake_terminal.h"

namespace kit {
namespace {

struct Broke {};

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() : console(keyboard, display, [] { throw Broke{}; }) { console.clear_screen(); }
  std::string row(int r) { return console.screen().row_text(r); }
  std::string entry_of(std::string_view typed) {
    keyboard.type(typed);
    return console.read_text("");  // the row shows "? " then the entry
  }

  FakeKeyboard keyboard;
  FakeDisplay display;
  Console console;
};

TEST_F(ConsoleTest, EditingKeys) {
  struct Case {
    const char* typed;
    const char* item;
  };
  const Case cases[] = {
      {"abc\r", "abc"},
      {"abc\x1b[H"
       "X\r",
       "Xbc"},                            // HOME, overwrite
      {"abc\x1b[H\x1b[2~XY\r", "XYabc"},  // INS inserts
      {"abc\x1b[2~\x1b[DX\r", "abX"},     // LEFT switches insert mode off
      {"abc\x7f\x7f"
       "d\r",
       "ad"},                        // BACKSPACE
      {"abc\x1b[H\x7f\r", "bc"},     // BACKSPACE at the start deletes at the cursor
      {"abc\x1b[D\x1b[3~\r", "ab"},  // DEL
      {"abc\x1b"
       "\r",
       ""},                                    // ESC erases the whole entry (then ENTER)
      {"abc def\x1b[1;5D\x1b[1;5F\r", "abc"},  // CTRL+LEFT to "def", CTRL+END erases it
      {"ab cd ef\x1b[H\x1b[1;5C"
       "X\r",
       "ab Xd ef"},             // CTRL+RIGHT to the next word
      {"a\tb\r", "a       b"},  // TAB to the next multiple of 8
      {"a\x1bOP\x1b[15;2~"
       "b\r",
       "ab"},  // F1, SHIFT+F5 ignored
  };
  for (const Case& c : cases) {
    console.clear_screen();
    keyboard.type(c.typed);
    EXPECT_EQ(console.read_text(""), c.item) << c.typed;
  }
}

TEST_F(ConsoleTest, InsertModeEndsOnMovingKeysOnly) {
  // INS, then BACKSPACE keeps insert mode; END switches it off, so X overwrites nothing at the end
  keyboard.type(
      "abcd\x1b[H\x1b[2~"
      "1\x7f"
      "2\x1b[C"
      "3\r");
  EXPECT_EQ(console.read_text(""), "2a3cd");
}

TEST_F(ConsoleTest, RefusedKeysBeepAndAreNotEchoed) {
  keyboard.type(
      "a\x1b[A\x1b[5~\x01\xc3\xa9"
      "b\r");
  keyboard.press(Key::extended(16));  // ALT+Q is refused too
  keyboard.type("\r");
  EXPECT_EQ(console.read_text(""), "ab");
  EXPECT_EQ(display.bells, 4);  // UP, PAGE UP, CTRL+A, the UTF-8 character
  EXPECT_EQ(row(1), "? ab");
}

TEST_F(ConsoleTest, TheEntryHoldsAtMost255Characters) {
  keyboard.type(std::string(300, 'x') + "\r");
  const std::string item = console.read_text("");
  EXPECT_EQ(item.size(), 255u);
  EXPECT_EQ(display.bells, 45);
  // "? " and 255 characters fill three rows and 17 cells of the fourth; ENTER goes below.
  EXPECT_EQ(row(4), std::string(17, 'x'));
  EXPECT_EQ(console.screen().cursor_row(), 5);
}

TEST_F(ConsoleTest, TheEchoScrollsAtTheBottomOfTheWindow) {
  for (int i = 0; i < 23; ++i) console.new_line();
  console.put_text(std::string(70, '-'));
  keyboard.type("0123456789abcdef\r");  // "? " at 71-72, the entry runs on to a 25th row
  EXPECT_EQ(console.read_text(""), "0123456789abcdef");
  EXPECT_EQ(row(22), std::string(70, '-') + "? 01234567");
  EXPECT_EQ(row(23), "89abcdef");
  EXPECT_EQ(console.screen().cursor_row(), 24);
}

TEST_F(ConsoleTest, ReadNumberSaysRedoFromStart) {
  keyboard.type("abc\r7\r");
  EXPECT_EQ(console.read_number("Your Selection"), 7);
  EXPECT_EQ(row(1), "Your Selection? abc");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Redo from start");
  EXPECT_EQ(row(4), "Your Selection? 7");
  EXPECT_EQ(console.screen().cursor_row(), 5);
}

TEST_F(ConsoleTest, ReadNumberSaysOverflow) {
  keyboard.type("1E40\r\r");
  EXPECT_EQ(console.read_number("N"), 0);
  EXPECT_EQ(row(1), "N? 1E40");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Overflow");
  EXPECT_EQ(row(4), "Redo from start");
  EXPECT_EQ(row(5), "N?");
}

TEST_F(ConsoleTest, ReadTextRefusesASecondItem) {
  keyboard.type("P,A\r\"P,A\"\r");
  EXPECT_EQ(console.read_text("Press"), "P,A");
  EXPECT_EQ(row(3), "Redo from start");
}

TEST_F(ConsoleTest, ALongPromptRunsOnWithoutTheRoomCheck) {
  console.move_to_column(60);
  keyboard.type("\r");
  console.read_number(std::string(30, 'p'));
  EXPECT_EQ(row(1), std::string(59, ' ') + std::string(21, 'p'));
  EXPECT_EQ(row(2), std::string(9, 'p') + "?");
}

TEST_F(ConsoleTest, AFullPromptRowEndsOnceOnEnter) {
  keyboard.type("\r");
  console.read_number(std::string(78, 'p'));  // "? " ends at column 80
  EXPECT_EQ(console.screen().cursor_row(), 2);
  EXPECT_EQ(console.screen().cursor_column(), 1);
}

TEST_F(ConsoleTest, CtrlCWritesBreakBehindTheEntry) {
  keyboard.type(
      "12\x1b[D\x1b[D\x03"
      "9\r");
  EXPECT_THROW(console.read_number("To view"), Broke);
  EXPECT_EQ(row(1), "To view? 12*Break*");
  EXPECT_EQ(keyboard.waiting(), 0u);  // the type-ahead was thrown away
}

TEST_F(ConsoleTest, KeysAtReadKeyAndWaitKey) {
  EXPECT_EQ(console.read_key(), "");
  keyboard.type("\x03\x1b[A");
  EXPECT_EQ(console.read_key(), "\x03");  // an ordinary key here
  EXPECT_EQ(console.read_key(), std::string("\0H", 2));
  keyboard.type("\x1bOP");
  console.wait_key();
  EXPECT_EQ(keyboard.waiting(), 0u);
}

TEST_F(ConsoleTest, RandomKeysKeepTheEntryAndCursorInBounds) {
  std::mt19937 random(2024);
  const std::string pieces[] = {"a",       "7",         " ",         "\t",        "\x7f",
                                "\x1b[D",  "\x1b[C",    "\x1b[H",    "\x1b[F",    "\x1b[2~",
                                "\x1b[3~", "\x1b[1;5D", "\x1b[1;5C", "\x1b[1;5F", "\x1b",
                                "\x1b[A",  "\xc3\xa9",  "\x1b[9",    "\x01"};
  for (int round = 0; round < 200; ++round) {
    std::string typed;
    for (int i = 0; i < 400; ++i) typed += pieces[random() % std::size(pieces)];
    keyboard.type(typed + "\r");
    const std::string item = console.read_text("");
    EXPECT_LE(item.size(), kLongestEntry);
    EXPECT_GE(console.screen().cursor_row(), 1);
    EXPECT_LE(console.screen().cursor_row(), 24);
    keyboard.discard_typeahead();
  }
}

}  // namespace
}  // namespace kit
