// TORVEN on a real pseudo-terminal, read back through a terminal emulator: the
// title screen and its prompt, refusals and scrolling, entry editing, the break
// key, a missing program at a hand-over, the exit screen, the terminal left as
// the user had it, and terminals too small or too dumb.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "testing/pty_session.h"
#include "testing/suite_texts.h"

namespace {

using e2e::kMenuPrompt;
using e2e::kTitlePrompt;
using e2e::press_after_the_pause;
using e2e::PtySession;
using e2e::SessionOptions;
namespace keys = e2e::keys;

constexpr std::string_view kPrompt = e2e::kTitlePrompt;
constexpr std::string_view kShellLine = "baker@kitchen:~$ ";

SessionOptions torven_options() {
  SessionOptions options;
  options.program = "TORVEN.EXE";
  options.preload = "\x1b[25;1H" + std::string(kShellLine) + "\x1b[1;1H";  // what row 25 showed
  return options;
}

// TORVEN started and waiting at its first prompt.
struct Torven {
  explicit Torven(SessionOptions options = torven_options()) : session(std::move(options)) {
    EXPECT_TRUE(session.wait_for_text(21, kPrompt));
    EXPECT_TRUE(session.wait_quiet(std::chrono::milliseconds(50)));
  }
  void enter(std::string_view typed) { e2e::enter(session, typed); }
  PtySession session;
};

TEST(TorvenTitle, TheTitleScreenAndItsPrompt) {
  Torven t;
  auto& s = t.session;
  EXPECT_EQ(s.row(3), "");
  EXPECT_EQ(s.row_untrimmed(4).substr(29, 16), " OVENCRAFTWORKS ");
  EXPECT_EQ(s.row(5), std::string(14, ' ') + std::string(46, '*'));
  EXPECT_EQ(s.row(7), "The Ovencraftworks is 99 Home Made Baked Goods,made from scratch,that");
  EXPECT_EQ(s.row(9), "The goodies are divided into categories which are as follows:");
  EXPECT_EQ(s.row(11), "         1) Snacks (Brownies and Pastries)");
  EXPECT_EQ(s.row(13), "         3) Muffins and Biscuts");
  EXPECT_EQ(s.row(18), "         8) Exit Program");
  EXPECT_EQ(s.row(19), "");
  EXPECT_EQ(s.row(20), "");
  EXPECT_EQ(s.row_untrimmed(21).substr(0, kPrompt.size() + 1), std::string(kPrompt) + " ");
  EXPECT_EQ(s.cursor(), (e2e::CursorPos{21, static_cast<int>(kPrompt.size()) + 2}));
  EXPECT_EQ(s.row(25), kShellLine.substr(0, kShellLine.size() - 1));
  EXPECT_FALSE(s.alt_screen_seen());
  EXPECT_EQ(s.output().find("\x1b[2J"), std::string::npos);  // the whole terminal is never erased
}

TEST(TorvenTitle, RefusedNumbersBeepAndScrollTheWindowOnly) {
  Torven t;
  auto& s = t.session;
  t.enter("0");
  ASSERT_TRUE(s.wait_for_text(24, kPrompt));
  EXPECT_EQ(s.bell_count(), 1);
  EXPECT_EQ(s.row(22), "");
  EXPECT_EQ(s.row(23), "");
  EXPECT_EQ(s.row(21), std::string(kPrompt) + " 0");
  EXPECT_EQ(s.row(4), "                              OVENCRAFTWORKS");
  t.enter("");  // an empty entry is 0: one row for the entry's end, two empty lines
  ASSERT_TRUE(s.wait_for([&] { return s.bell_count() == 2; }));
  ASSERT_TRUE(s.wait_for_text(1, "OVENCRAFTWORKS"));
  EXPECT_EQ(s.row(18), std::string(kPrompt) + " 0");
  EXPECT_EQ(s.row(24), kPrompt);
  EXPECT_EQ(s.row(25), kShellLine.substr(0, kShellLine.size() - 1));
  t.enter("8.5");
  ASSERT_TRUE(s.wait_for([&] { return s.bell_count() == 3; }));
}

TEST(TorvenTitle, RedoFromStartAndOverflow) {
  Torven t;
  auto& s = t.session;
  t.enter("abc");
  ASSERT_TRUE(s.wait_for_text(24, kPrompt));
  EXPECT_EQ(s.row(21), std::string(kPrompt) + " abc");
  EXPECT_EQ(s.row(22), "");
  EXPECT_EQ(s.row(23), "Redo from start");
  EXPECT_EQ(s.bell_count(), 0);
  t.enter("1E40");  // scrolls: entry end, empty row, Overflow, Redo from start
  ASSERT_TRUE(s.wait_for_text(22, "Overflow"));
  ASSERT_TRUE(s.wait_for_text(24, kPrompt));
  EXPECT_EQ(s.row(23), "Redo from start");
  EXPECT_EQ(s.row(21), "");
  EXPECT_EQ(s.row(20), std::string(kPrompt) + " 1E40");
}

// Types the keys one at a time, as a person would: ESC alone is told from
// ESC and a character only by the pause after it.
void type_slowly(PtySession& s, const std::vector<std::string_view>& keys) {
  for (std::string_view key : keys) {
    s.type(key);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
  }
}

TEST(TorvenTitle, EditingKeysShapeTheEntry) {
  struct Case {
    std::vector<std::string_view> keys;
    const char* shows;  // a text of the screen the entry leads to
  };
  const Case cases[] = {
      {{"9", keys::HOME, "6"}, " 1) FRUIT PIES"},                 // overwrite mode
      {{"4", keys::HOME, keys::INS, "0"}, " 1) FILLED COOKIES"},  // insert mode: 04
      {{"77", keys::ESC, "1"}, " 1) CHERRY BLINKS"},              // ESC erases the entry
      {{"12", keys::BACKSPACE}, " 1) CHERRY BLINKS"},
      {{"3", keys::F1, keys::LEFT, keys::DEL, "2"}, " 1) MEROS FUDGE"},
  };
  for (const Case& c : cases) {
    Torven t;
    type_slowly(t.session, c.keys);
    t.session.type(keys::ENTER);
    EXPECT_TRUE(t.session.wait_for_screen_contains(c.shows)) << c.shows;
  }
}

TEST(TorvenTitle, CtrlCAfterTwelveBreaksTheProgram) {
  Torven t;
  auto& s = t.session;
  s.type("12");
  s.type(keys::CTRL_C);
  ASSERT_TRUE(s.wait_for_text(22, "Hit any key to return to system"));
  EXPECT_EQ(s.row(21), std::string(kPrompt) + " 12*Break*");
  press_after_the_pause(s);
  EXPECT_TRUE(s.exited_with(0));
  EXPECT_EQ(e2e::termios_difference(s.termios_at_start(), s.termios_now()), "");
}

TEST(TorvenTitle, AMissingProgramEndsOnTheFatalErrorScreen) {
  SessionOptions options = torven_options();
  options.leave_out = {"RIDAR.EXE"};
  Torven t(options);
  auto& s = t.session;
  t.enter("5");
  ASSERT_TRUE(s.wait_for_screen_contains("Hit any key to return to system"));
  // The whole terminal scrolled once: the message line went to row 25 and on.
  const std::regex fatal_line(
      "File not found in module TORVEN   at address [0-9A-F]{4}:[0-9A-F]{4}");
  EXPECT_TRUE(std::regex_match(s.row(23), fatal_line)) << s.screen_dump();
  EXPECT_EQ(s.row(24), "");
  EXPECT_EQ(s.row(25), "Hit any key to return to system");
  EXPECT_EQ(s.row(22), "");
  EXPECT_EQ(s.row(21), "                             Loading Menu");
  EXPECT_TRUE(s.cell(21, 30).blink);
  EXPECT_EQ(s.row(20), "");
  EXPECT_EQ(s.row(19), std::string(kPrompt) + " 5");
  press_after_the_pause(s);
  EXPECT_EQ(e2e::termios_difference(s.termios_at_start(), s.termios_now()), "");
}

// RIDAR.EXE spoiled in the run folder: the hand-over refuses it with one line
// and gives the terminal back, before anything is started in TORVEN's place.
TEST(TorvenTitle, AProgramFileThatCannotStartIsRefused) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    const char* says;
  };
  const Case cases[] = {
      {"cut short",
       [](const fs::path& ridar) {
         std::ifstream in(e2e::built_programs_dir() / "RIDAR.EXE", std::ios::binary);
         std::string start(100'000, '\0');
         in.read(start.data(), static_cast<std::streamsize>(start.size()));
         std::ofstream(ridar, std::ios::binary) << start;
         fs::permissions(ridar, fs::perms::owner_all);
       },
       "RIDAR.EXE is damaged"},
      {"a named pipe", [](const fs::path& ridar) { mkfifo(ridar.c_str(), 0700); },
       "RIDAR.EXE is not a regular file"},
  };
  for (const Case& c : cases) {
    SessionOptions options = torven_options();
    options.stderr_to = e2e::StderrTo::Pipe;
    options.prepare = [&](const fs::path& folder) {
      fs::remove(folder / "RIDAR.EXE");
      c.spoil(folder / "RIDAR.EXE");
    };
    Torven t(options);
    auto& s = t.session;
    t.enter("5");
    ASSERT_TRUE(s.exited_with(1)) << c.name << "\n" << s.screen_dump();
    EXPECT_EQ(s.stderr_text().find("TORVEN: " + std::string(c.says)), 0u) << s.stderr_text();
    EXPECT_EQ(s.stderr_text().find('\n'), s.stderr_text().size() - 1) << c.name;  // one line
    EXPECT_EQ(s.row(23), "                             Loading Menu") << c.name;
    EXPECT_EQ(e2e::termios_difference(s.termios_at_start(), s.termios_now()), "") << c.name;
  }
}

TEST(TorvenExit, TheExitScreenStaysAfterTheEnd) {
  for (const char* selection : {"8", "2.5", "7.5"}) {
    Torven t;
    auto& s = t.session;
    t.enter(selection);
    ASSERT_TRUE(s.exited_with(0)) << selection;
    EXPECT_EQ(s.row(1), "         Thank You for trying the OVENCRAFTWORKS.");
    EXPECT_EQ(s.row(2), "");
    // The terms: free to copy, share and change.
    EXPECT_EQ(s.row(3),
              "The OVENCRAFTWORKS is free to copy, share and change, for use in the home");
    EXPECT_EQ(s.row(4), "or anywhere else, under the MIT licence that comes with it.");
    EXPECT_NE(s.row(5).find("recipes.If"), std::string::npos);
    EXPECT_NE(s.row(5).find("useful,Then"), std::string::npos);
    EXPECT_EQ(s.row(7).substr(0, 17), "researching,proof");
    EXPECT_EQ(s.row_untrimmed(4).find_last_not_of(' '), s.row(4).size() - 1);
    EXPECT_EQ(s.row(8), "");
    EXPECT_EQ(s.row(9), std::string(39, ' ') + "Thank You");
    EXPECT_EQ(s.row(11).substr(0, 39), std::string(39, ' '));
    EXPECT_NE(s.row(14), "");
    EXPECT_EQ(s.cursor(), (e2e::CursorPos{15, 1}));
    EXPECT_EQ(s.row(25), kShellLine.substr(0, kShellLine.size() - 1));
    EXPECT_EQ(e2e::termios_difference(s.termios_at_start(), s.termios_now()), "");
  }
}

TEST(TorvenTerminal, EightyByTwentyFourWorks) {
  SessionOptions options = torven_options();
  options.rows = 24;
  options.preload.clear();
  Torven t(options);
  t.enter("8");
  EXPECT_TRUE(t.session.exited_with(0));
}

TEST(TorvenTerminal, TerminalsThatCannotShowTheSuiteAreRefused) {
  struct Case {
    int rows, cols;
    std::optional<std::string> term;
    const char* says;
  };
  const Case cases[] = {
      {20, 70, "xterm",
       "needs a terminal of at least 80 columns and 24 rows; this one has 70 columns and 20 rows"},
      {25, 80, "dumb", "TERM is \"dumb\""},
      {25, 80, std::nullopt, "TERM is not set"},
  };
  for (const Case& c : cases) {
    SessionOptions options = torven_options();
    options.rows = c.rows;
    options.cols = c.cols;
    options.term = c.term;
    options.preload.clear();
    options.stderr_to = e2e::StderrTo::Pipe;
    PtySession s(options);
    ASSERT_TRUE(s.exited_with(1)) << c.says;
    EXPECT_NE(s.stderr_text().find(c.says), std::string::npos) << s.stderr_text();
    EXPECT_EQ(s.stderr_text().find('\n'), s.stderr_text().size() - 1);  // one line
    EXPECT_EQ(s.output(), "");                                          // nothing drawn
  }
}

// Every program refuses a printer timeout it could not keep at its start, as
// it refuses a terminal, before the terminal is touched.
TEST(TorvenTerminal, AnUnusablePrinterTimeoutIsRefusedAtTheStart) {
  const std::pair<const char*, const char*> cases[] = {
      {"TORVEN", "abc"}, {"TORVEN", "0"},    {"TORVEN", "1e999"},
      {"RIDAR", "-1"},   {"QUILLET", "nan"}, {"QUILTOR", "99999999999999999999"},
  };
  for (const auto& [program, value] : cases) {
    SessionOptions options = torven_options();
    options.program = std::string(program) + ".EXE";
    options.env["OVENCRAFT_PRINTER_TIMEOUT"] = value;
    options.preload.clear();
    options.stderr_to = e2e::StderrTo::Pipe;
    PtySession s(options);
    ASSERT_TRUE(s.exited_with(1)) << program << " " << value;
    EXPECT_EQ(s.stderr_text(), std::string(program) + ": OVENCRAFT_PRINTER_TIMEOUT is '" + value +
                                   "', not a number of seconds from 0.1 to 86400\n");
    EXPECT_EQ(s.output(), "");  // nothing drawn
    EXPECT_EQ(e2e::termios_difference(s.termios_at_start(), s.termios_now()), "");
  }
}

TEST(TorvenTerminal, AResizeRedrawsTheTextWindow) {
  Torven t;
  auto& s = t.session;
  s.resize(30, 100);
  ASSERT_TRUE(s.wait_quiet(std::chrono::milliseconds(100)));
  s.type("8");
  s.type(keys::ENTER);
  ASSERT_TRUE(s.exited_with(0));
  EXPECT_EQ(s.row(1), "         Thank You for trying the OVENCRAFTWORKS.");
}

}  // namespace
