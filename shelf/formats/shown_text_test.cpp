// The one rule of showing control characters, and the choice of the output's
// character set.
#include "shelf/formats/shown_text.h"

#include <gtest/gtest.h>

#include "shelf/formats/output_charset.h"

namespace shelf {
namespace {

// Each case gives a text and what shown_line() and shown_lines() make of it; they differ only for
// line feeds. The NUL case needs its length spelled out, and the literal after \x9b is split so
// that the "2" is not read as part of the hex escape. An encoded surrogate gives one U+FFFD for
// each of its three bytes.
TEST(ShownText, ControlsAreShownAndTextStays) {
  const struct {
    std::string_view text, line, lines;
  } cases[] = {
      {"plain text", "plain text", "plain text"},
      {"crème brûlée 月饼 🍰", "crème brûlée 月饼 🍰", "crème brûlée 月饼 🍰"},
      {"\x1b]0;title\x07", "^[]0;title^G", "^[]0;title^G"},
      {"\x1b[2J", "^[[2J", "^[[2J"},
      {"a\rb\tc\x7f", "a^Mb^Ic^?", "a^Mb^Ic^?"},
      {std::string_view("nul\0", 4), "nul^@", "nul^@"},
      {"one\ntwo\n", "one^Jtwo^J", "one\ntwo\n"},
      {"csi \xc2\x9b"
       "2J \xc2\x85",
       "csi \\u009B2J \\u0085", "csi \\u009B2J \\u0085"},
      {"bad \xff \xc3 \xed\xa0\x80 \xe2\x82", "bad \uFFFD \uFFFD \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD",
       "bad \uFFFD \uFFFD \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown_line(c.text), c.line) << c.text;
    EXPECT_EQ(shown_lines(c.text), c.lines) << c.text;
    // Asked of shown_line() only, since the line feeds that shown_lines() keeps count as controls.
    EXPECT_FALSE(holds_control(shown_line(c.text))) << c.text;
    EXPECT_EQ(shown_line(shown_line(c.text)), shown_line(c.text)) << c.text;
  }
  // The second byte of 月 is 0x9C, in the C1 range, so this checks that characters are judged and
  // not bytes.
  EXPECT_FALSE(holds_control("crème 月饼"));
  EXPECT_TRUE(holds_control("a\x1b"));
  EXPECT_TRUE(holds_control("a\xc2\x9b"));
  EXPECT_TRUE(holds_control("a\xff"));
}

TEST(OutputCharset, TheLocaleChoosesAndAsciiIsTheBooks) {
  EXPECT_EQ(charset_of_locale("C.UTF-8"), Charset::utf8);
  EXPECT_EQ(charset_of_locale("C"), Charset::ascii);
  EXPECT_EQ(charset_of_locale("POSIX"), Charset::ascii);
  // A locale the system does not have falls back to ASCII.
  EXPECT_EQ(charset_of_locale("xx_NO.SUCH-LOCALE"), Charset::ascii);
  // The fraction gets a blank before it, so that 1½ does not read as 11/2.
  EXPECT_EQ(in_charset("crème brûlée, 1½ cups, 350°F", Charset::ascii),
            "creme brulee, 1 1/2 cups, 350 degrees F");
  // Here the accent is a combining character of its own after the "e", and it is dropped.
  EXPECT_EQ(in_charset("cre\u0300me", Charset::ascii), "creme");
  EXPECT_EQ(in_charset("crème brûlée, 1½ cups", Charset::utf8), "crème brûlée, 1½ cups");
}

}  // namespace
}  // namespace shelf
