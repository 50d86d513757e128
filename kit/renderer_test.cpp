// What the renderer sends for the screen model's changes.
#include "kit/renderer.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(Renderer, DrawsChangedRowsAndPlacesTheCursor) {
  Screen screen;
  screen.clear_screen();
  Renderer renderer;
  std::string out;
  // This takes the changes clear_screen left behind, so the next render reports only what put_line
  // does.
  renderer.render(screen, Renderer::Scope::changes, out);
  screen.move_to_column(30);
  screen.put_line(" OVENCRAFTWORKS ");
  // render appends to its output, so the earlier bytes must go first.
  out.clear();
  renderer.render(screen, Renderer::Scope::changes, out);
  EXPECT_EQ(out, "\x1b[1;1H" + std::string(29, ' ') + " OVENCRAFTWORKS\x1b[K\x1b[2;1H");
}

TEST(Renderer, BlinkAndColoursAndColumn81) {
  Screen screen;
  screen.clear_screen();
  Renderer renderer;
  std::string out;
  renderer.render(screen, Renderer::Scope::changes, out);
  screen.set_colour(23, 0);
  screen.put_text("Load");
  // set_pen turns 14 into 93: 14 & 7 is 6, which maps to 3, and 90 is added for a bright colour.
  // Background 1 maps to 4 and gives 44.
  screen.set_colour(14, 1);  // yellow on blue
  // With "Load" this makes 4 + 76 = 80 characters, a full row, which leaves the model's cursor at
  // column 81.
  screen.put_text(std::string(76, 'x'));
  out.clear();
  renderer.render(screen, Renderer::Scope::changes, out);
  EXPECT_NE(out.find("\x1b[0;5mLoad\x1b[0;93;44mx"), std::string::npos) << out;
  EXPECT_TRUE(out.ends_with("\x1b[1;80H"));  // the cursor at column 81 shows at 80
}

TEST(Renderer, ScrollsTheWindowWithLineFeedsOnRow24) {
  Screen screen;
  screen.clear_screen();
  Renderer renderer;
  std::string out;
  renderer.render(screen, Renderer::Scope::changes, out);
  screen.set_cursor(24, 1);
  // Each put_line on row 24 scrolls the window once, so "a" ends on row 22 and "b" on row 23.
  screen.put_line("a");
  screen.put_line("b");
  out.clear();
  renderer.render(screen, Renderer::Scope::changes, out);
  EXPECT_TRUE(out.starts_with("\x1b[24;1H\n\n")) << out;
  EXPECT_NE(out.find("\x1b[22;1Ha"), std::string::npos);
  EXPECT_NE(out.find("\x1b[23;1Hb"), std::string::npos);
  EXPECT_EQ(out.find("\x1b[21;1H"), std::string::npos);  // rows that only moved are not redrawn
}

TEST(Renderer, NothingChangedSendsNothing) {
  Screen screen;
  Renderer renderer;
  std::string out;
  renderer.render(screen, Renderer::Scope::changes, out);
  out.clear();
  // The first call took the changes, so no row is drawn and changes.any() is false, which skips
  // even the final cursor move.
  renderer.render(screen, Renderer::Scope::changes, out);
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace kit
