// The recipe screen, drawn into the screen model.
#include "catalogue/recipe_screen.h"

#include <gtest/gtest.h>

#include "testing/fake_terminal.h"

namespace catalogue {
namespace {

// Shows recipes of the compiled-in catalogue on a console with a fake keyboard and display, then
// reads the rows back from the screen model. Keys must be queued before show_recipe is called,
// since it waits for one before it returns.
class RecipeScreenTest : public ::testing::Test {
 protected:
  RecipeScreenTest() : console(keyboard, display, [] { FAIL(); }) {}
  std::string row(int r) { return console.screen().row_text(r); }
  const Recipe& recipe(int category, int number) {
    return the_catalogue().category(category).recipe(number);
  }
  // Keyboard and display are declared before the console so that they exist when its constructor
  // receives them.
  kit::FakeKeyboard keyboard;
  kit::FakeDisplay display;
  kit::Console console;
};

// The title and asterisks take rows 1 and 2, which leaves rows 3 to 21, or 19 lines, for the
// recipe before the empty row and the prompt.
TEST_F(RecipeScreenTest, FilledCookiesFillsRowsOneToTwentyThree) {
  keyboard.type("x");
  show_recipe(console, recipe(4, 1));
  EXPECT_EQ(row(1), std::string(32, ' ') + "FILLED COOKIES");
  EXPECT_EQ(row(2), std::string(32, ' ') + std::string(14, '*'));
  EXPECT_EQ(row(22), "");
  EXPECT_EQ(row(23), "Press a key to continue...");
  EXPECT_EQ(console.screen().cursor_row(), 24);
  EXPECT_EQ(keyboard.waiting(), 0u);  // the key was taken
}

TEST_F(RecipeScreenTest, FirstLinesAndUnderlines) {
  // One key for each of the three screens.
  keyboard.type("abc");
  show_recipe(console, recipe(1, 2));  // SNICKER DOODLES: an empty row 3
  EXPECT_EQ(row(3), "");
  EXPECT_NE(row(4), "");
  show_recipe(console, recipe(1, 1));  // CHERRY BLINKS: text on row 3
  EXPECT_NE(row(3), "");
  show_recipe(console, recipe(1, 9));  // APPLE CRUNCH: 13 asterisks
  // The title has 12 characters, so the asterisks follow the recipe's own length.
  EXPECT_EQ(row(2), std::string(33, ' ') + std::string(13, '*'));
}

TEST_F(RecipeScreenTest, ScreenOnlyAndPaperOnlyLines) {
  keyboard.type("a");
  show_recipe(console, recipe(5, 13));  // STREUSEL COFFEECAKE
  bool sub_heading = false;
  for (int r = 3; r <= 21; ++r) {
    EXPECT_EQ(row(r).find("  STREUSEL TOPPING  "), std::string::npos);
    sub_heading = sub_heading || row(r) == std::string(28, ' ') + "**STREUSEL TOPPING**";
  }
  EXPECT_TRUE(sub_heading);
}

TEST_F(RecipeScreenTest, WaitsForAKey) {
  // With no key queued, the wait itself throws.
  EXPECT_THROW(show_recipe(console, recipe(6, 5)), kit::OutOfKeys);
}

}  // namespace
}  // namespace catalogue
