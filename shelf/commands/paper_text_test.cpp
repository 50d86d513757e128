// What the print command sends to paper: a printer file or device is given
// the book's ASCII, CUPS UTF-8, and the copy shows every control character.
#include "shelf/commands/paper_text.h"

#include <gtest/gtest.h>

#include "testing/printer_test_support.h"

namespace shelf {
namespace {

using kit::testing::ScopedEnvironment;

// The printer setting changes on every pass within one process, so paper_charset() has to look at
// the environment on each call; an answer kept from the first row would fail the /dev and /tmp
// rows.
TEST(PaperText, TheRouteChoosesTheCharacterSet) {
  const struct {
    const char* printer;
    Charset charset;
  } cases[] = {{nullptr, Charset::utf8},
               {"cups", Charset::utf8},
               {"cups:kitchen", Charset::utf8},
               {"/dev/usb/lp0", Charset::ascii},
               {"/tmp/paper.txt", Charset::ascii}};
  for (const auto& c : cases) {
    const ScopedEnvironment printer("OVENCRAFT_PRINTER", c.printer);
    EXPECT_EQ(paper_charset(), c.charset) << (c.printer ? c.printer : "unset");
  }
}

TEST(PaperText, TheCopyIsShownInTheCharacterSet) {
  // A hex escape in C++ runs on through every hex digit after it, so the character following each
  // one here is not such a digit: \xa8me ends before the m.
  const catalogue::RecipeLine lines[] = {{"1\xc2\xbd cups cr\xc3\xa8me\r", 3}, {"Bake\x1b[2J.", 1}};
  const catalogue::Recipe recipes[] = {{"CR\xc3\x88ME\x07", "CR\xc3\x88ME\x07", 30, 5, lines}};
  const catalogue::Category category{7,  "MY \x1b]0;x\x07RECIPES", "Mine\xc2\x9b",
                                     35, catalogue::MenuGap::no,   recipes};
  for (const Charset charset : {Charset::utf8, Charset::ascii}) {
    PaperText paper(charset);
    const catalogue::Category& copy = paper.category(category);
    const bool ascii = charset == Charset::ascii;
    // A control byte is shown as ^ and the character 0x40 above it: 0x1b gives ^[ and 0x07 gives
    // ^G.
    EXPECT_EQ(copy.heading, "MY ^[]0;x^GRECIPES");
    // The bytes C2 9B are U+009B, a control above ASCII with no caret form, so it becomes six
    // ASCII characters in both sets.
    EXPECT_EQ(copy.name, "Mine\\u009B");
    ASSERT_EQ(copy.recipes.size(), 1u);
    EXPECT_EQ(copy.recipes[0].title, ascii ? "CREME^G" : "CR\xc3\x88ME^G");
    EXPECT_EQ(copy.recipes[0].title_column, 30);
    ASSERT_EQ(copy.recipes[0].lines.size(), 2u);
    // book_ascii alone would turn \r into a blank, so ^M needs the controls shown before the
    // folding. It also sets the fraction apart from the 1.
    EXPECT_EQ(copy.recipes[0].lines[0].text,
              ascii ? "1 1/2 cups creme^M" : "1\xc2\xbd cups cr\xc3\xa8me^M");
    EXPECT_EQ(copy.recipes[0].lines[0].column, 3);
    EXPECT_EQ(paper.recipe(recipes[0]).lines[1].text, "Bake^[[2J.");
  }
}

}  // namespace
}  // namespace shelf
