// What the renderer sends for the screen model's changes: the exact bytes of a
// first draw and of a scroll, and screens replayed on an emulated terminal that
// starts full of someone else's text, which must then show the model exactly.
#include "kit/console/renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/console/display_modes.h"
#include "testing/emulated_screen.h"

namespace kit {
namespace {

std::string rendered(Renderer& renderer, Screen& screen,
                     Renderer::Scope scope = Renderer::Scope::changes) {
  std::string out;
  renderer.render(screen, scope, out);
  return out;
}

TEST(Renderer, FirstDrawGoesHomeAndReachesEachRowByANewLine) {
  Screen screen;
  screen.clear_screen();
  screen.put_line("");
  screen.move_to_column(30);
  screen.put_line("OVEN");
  screen.put_text("ab? ");
  Renderer renderer;
  std::string expected = "\x1b[H\x1b[m\x1b[K\n\x1b[K\x1b[29COVEN\r\n\x1b[Kab?\r\n\x1b[K";
  for (int row = 5; row <= 24; ++row) expected += "\n\x1b[K";
  expected += "\x1b[3;5H";
  EXPECT_EQ(rendered(renderer, screen), expected);
}

TEST(Renderer, ScrollsTheWindowWithLineFeedsOnRow24Only) {
  Screen screen;
  screen.clear_screen();
  Renderer renderer;
  rendered(renderer, screen);
  screen.set_cursor(24, 1);
  screen.put_text("a");
  rendered(renderer, screen);
  screen.put_line("");
  screen.put_line("b");
  // From column 2 of row 24: back to its start, two scrolls, then up to "b" and the
  // new row 24; the row of "a" only moved, and is not sent again.
  EXPECT_EQ(rendered(renderer, screen), "\r\n\n\x1b[A\x1b[Kb\r\n\x1b[K");
}

TEST(Renderer, NothingChangedSendsNothing) {
  Screen screen;
  Renderer renderer;
  rendered(renderer, screen);
  EXPECT_EQ(rendered(renderer, screen), "");
}

// The emulated terminal's colour index for a colour of the model.
int palette_index(int pc_colour) {
  constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiOrder[pc_colour & 7] + (pc_colour >= 8 ? 8 : 0);
}

// A terminal with a stranger's coloured text on all 25 rows and its pen left
// bold red on green, in the suite's modes.
struct ForeignTerminal {
  e2e::EmulatedScreen terminal{kScreenRows, kScreenColumns, nullptr};

  ForeignTerminal() {
    for (int row = 1; row <= kScreenRows; ++row) {
      terminal.feed("\x1b[" + std::to_string(row) + "H\x1b[1;31;42m");
      terminal.feed(std::string(kScreenColumns, static_cast<char>('A' + row)));
    }
    terminal.feed(kSuiteModes);
    terminal.feed("\x1b[12;40H\x1b[1;31;42m");
  }

  // Empty when rows 1-24 and the cursor show the model, and row 25 is untouched.
  std::string differences(const Screen& screen) const {
    std::string found;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenColumns; ++col) {
        if (!shows(screen, row, col)) {
          found += "cell " + std::to_string(row) + "," + std::to_string(col) + "; ";
        }
      }
    }
    const e2e::CursorPos cursor{screen.cursor_row(), std::min(screen.cursor_column(), 80)};
    if (terminal.cursor() != cursor) found += "the cursor";
    return found;
  }

  bool shows(const Screen& screen, int row, int col) const {
    const e2e::Cell seen = terminal.cell(row, col);
    if (row == kScreenRows) return seen.ch == static_cast<char32_t>('A' + row) && seen.bold;
    const Cell& cell = screen.cell(row, col);
    const bool plain_colours = cell.foreground == 7 && cell.background == 0;
    const int fg = plain_colours ? e2e::kDefaultColour : palette_index(cell.foreground);
    const int bg = plain_colours ? e2e::kDefaultColour : palette_index(cell.background);
    return seen.ch == static_cast<char32_t>(cell.ch) && seen.blink == cell.blink && !seen.bold &&
           seen.fg == fg && seen.bg == bg;
  }
};

using Step = std::function<void(Screen&)>;

struct ReplayCase {
  const char* name;
  std::vector<Step> steps;  // each one followed by a render of the changes
};

void menu_screen(Screen& s) {
  s.clear_screen();
  for (int i = 0; i < 3; ++i) s.put_line("");
  s.move_to_column(30);
  s.put_line(" OVENCRAFTWORKS ");
  s.move_to_column(15);
  s.put_line(std::string(46, '*'));
  s.put_line("Goods,made from scratch,that     are    quick");
  for (int i = 1; i <= 8; ++i) {
    s.move_to_column(10);
    s.put_line(std::to_string(i) + ") Entry");
  }
  s.put_text("Your Selection? ");
}

const ReplayCase kReplays[] = {
    {"a menu, then an entry typed and rubbed out",
     {menu_screen, [](Screen& s) { s.put_char('7'); }, [](Screen& s) { s.put_char('1'); },
      [](Screen& s) {
        s.set_cursor(s.cursor_row(), s.cursor_column() - 2);
        s.put_cell(s.cursor_row(), s.cursor_column(), ' ');
        s.put_cell(s.cursor_row(), s.cursor_column() + 1, ' ');
      }}},
    {"full rows, column 81 and a row that runs on", {[](Screen& s) {
       s.clear_screen();
       s.put_line(std::string(80, '='));
       s.put_text("x");
       s.move_to_column(80);
       s.put_text("y");
       s.put_text(std::string(100, 'z'));
     }}},
    {"colours, blink and blinking blanks", {[](Screen& s) {
       s.clear_screen();
       s.set_colour(12, 2);
       s.put_text(std::string(80, 'r'));  // a full row: no erase, so no plain pen first
       s.set_colour(14, 1);
       s.put_text("yellow on blue");
       s.set_colour(23, 0);
       s.put_line("blink");
       s.set_colour(7, 0);
       s.put_text("plain ");
       s.set_colour(23, 0);
       s.move_to_column(30);
       s.put_text("Loading Menu");
       s.set_colour(7, 0);
       s.move_to_column(60);
       s.put_text("end");
     }}},
    {"a screen that scrolls at the bottom, some rows at a time",
     {menu_screen,
      [](Screen& s) {
        for (int i = 0; i < 14; ++i) s.put_line("Redo from start " + std::to_string(i));
      },
      [](Screen& s) {
        s.put_line("");
        s.set_colour(23, 0);
        s.move_to_column(30);
        s.put_text("Loading Menu");
        s.set_colour(7, 0);
      },
      [](Screen& s) {
        for (int i = 0; i < 30; ++i) s.put_line("many " + std::to_string(i));
      }}},
};

TEST(Renderer, EveryScreenShowsExactlyOnATerminalThatHeldOtherText) {
  for (const ReplayCase& c : kReplays) {
    ForeignTerminal foreign;
    Screen screen;
    Renderer renderer;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      c.steps[i](screen);
      const std::string out = rendered(renderer, screen);
      EXPECT_EQ(out.find("\x1b[J"), std::string::npos) << c.name;  // it would reach row 25
      EXPECT_EQ(out.find("\x1b[2J"), std::string::npos) << c.name;
      foreign.terminal.feed(out);
      EXPECT_EQ(foreign.differences(screen), "") << c.name << ", step " << i + 1 << "\n"
                                                 << foreign.terminal.dump();
    }
    // The whole window again, from a terminal whose cursor and pen were moved meanwhile.
    foreign.terminal.feed("\x1b[5;5H\x1b[1;33m");
    renderer.forget_terminal();
    foreign.terminal.feed(rendered(renderer, screen, Renderer::Scope::everything));
    EXPECT_EQ(foreign.differences(screen), "") << c.name << ", redrawn";
  }
}

}  // namespace
}  // namespace kit
