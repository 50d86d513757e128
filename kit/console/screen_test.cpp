// The writing rules of the screen model: room check, column 81, line ends at
// the bottom of the text window, move_to_column, clearing and scrolling colours.
#include "kit/console/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace kit {
namespace {

struct Position {
  int row, column;
};

Position cursor(const Screen& s) {
  return {s.cursor_row(), s.cursor_column()};
}

TEST(Screen, TextsThatFitOrRunOnTheRow) {
  struct Case {
    int start_column;
    int length;
    int line_ends;  // rows below the start row where the next output begins
  };
  // put_line of a text of `length` after move_to_column(start_column)
  const Case cases[] = {
      {1, 80, 1},   // exactly one row, no empty row after it
      {1, 81, 2},   // one row and one cell of the next
      {30, 51, 1},  // ends at column 80 on the same row
      {30, 52, 2},  // starts at column 1 of the next row instead
  };
  for (const Case& c : cases) {
    Screen s;
    s.clear_screen();
    s.move_to_column(c.start_column);
    s.put_line(std::string(c.length, 'x'));
    EXPECT_EQ(s.cursor_row(), 1 + c.line_ends) << c.start_column << "+" << c.length;
    EXPECT_EQ(s.cursor_column(), 1);
  }
  Screen s;
  s.clear_screen();
  s.move_to_column(30);
  s.put_text(std::string(52, 'x'));
  EXPECT_EQ(s.row_text(1), "");
  EXPECT_EQ(s.row_text(2), std::string(52, 'x'));
}

TEST(Screen, ColumnEightyOneWaitsForTheNextCharacter) {
  Screen s;
  s.clear_screen();
  s.move_to_column(30);
  s.put_text(std::string(51, 'x'));
  EXPECT_EQ(cursor(s).row, 1);
  EXPECT_EQ(cursor(s).column, 81);
  s.put_text("y");
  EXPECT_EQ(s.cell(2, 1).ch, 'y');
}

TEST(Screen, MoveToColumn) {
  struct Case {
    int from_column, n;
    int row, column;
  };
  const Case cases[] = {
      {30, 30, 1, 30},  // already there: nothing written
      {35, 30, 2, 30},  // past the target: the next row
      {10, 30, 1, 30},  // twenty blanks
      {1, 81, 1, 1},   {1, 85, 1, 5},   {1, 0, 1, 1},
      {5, -3, 2, 1},   {81, 80, 2, 80},  // from a full row
  };
  for (const Case& c : cases) {
    Screen s;
    s.clear_screen();
    s.set_colour(7, 0);
    for (int i = 1; i < c.from_column; ++i) s.put_char('a');
    s.move_to_column(c.n);
    EXPECT_EQ(s.cursor_row(), c.row) << c.from_column << "->" << c.n;
    EXPECT_EQ(s.cursor_column(), c.column) << c.from_column << "->" << c.n;
  }
}

TEST(Screen, LineEndOnRow24ScrollsTheWindowButNotRow25) {
  Screen s;
  s.clear_screen();
  for (int row = 1; row <= 24; ++row) s.put_line("row " + std::to_string(row));
  EXPECT_EQ(s.row_text(1), "row 2");
  EXPECT_EQ(s.row_text(23), "row 24");
  EXPECT_EQ(s.row_text(24), "");
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.row_text(25), "");
  const ScreenChanges changes = s.take_changes();
  EXPECT_EQ(changes.scrolls, 1);
  EXPECT_FALSE(changes.rows[25]);
}

TEST(Screen, ClearAndScrollFillInTheCurrentColour) {
  Screen s;
  s.set_colour(20, 3);  // blinking red on cyan
  s.clear_screen();
  EXPECT_EQ(s.cell(10, 10), (Cell{' ', 4, 3, true}));
  EXPECT_EQ(s.cell(25, 1), Cell{});  // row 25 is never cleared
  s.set_colour(7, 0);
  for (int i = 0; i < 24; ++i) s.new_line();
  EXPECT_EQ(s.cell(24, 1), Cell{});
  EXPECT_EQ(s.cell(23, 1), (Cell{' ', 4, 3, true}));
}

TEST(Screen, TextKeepsTheColourItWasWrittenIn) {
  Screen s;
  s.clear_screen();
  s.set_colour(23, 0);
  s.put_text("Loading Menu");
  s.set_colour(7, 0);
  s.put_text("x");
  EXPECT_TRUE(s.cell(1, 1).blink);
  EXPECT_EQ(s.cell(1, 1).foreground, 7);
  EXPECT_FALSE(s.cell(1, 13).blink);
}

TEST(Screen, ChangesFollowRowsUpWhenTheWindowScrolls) {
  Screen s;
  s.clear_screen();
  s.take_changes();
  s.set_cursor(24, 1);
  s.put_cell(10, 1, 'x');  // row 10 waits to be drawn
  s.new_line();            // scroll: its contents are now on row 9
  const ScreenChanges changes = s.take_changes();
  EXPECT_TRUE(changes.rows[9]);
  EXPECT_FALSE(changes.rows[10]);
  EXPECT_TRUE(changes.rows[24]);
  EXPECT_EQ(s.cell(9, 1).ch, 'x');
}

}  // namespace
}  // namespace kit
