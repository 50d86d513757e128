// RIDAR on a real pseudo-terminal, reached from TORVEN: the two-column cake
// menu, cake screens, refusals and fractions, the hand-back, a missing TORVEN,
// and keys typed ahead across the hand-over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "testing/pty_session.h"
#include "testing/suite_texts.h"

namespace {

using e2e::kMenuPrompt;
using e2e::kTitlePrompt;
using e2e::PtySession;
namespace keys = e2e::keys;

// TORVEN started and handed over to RIDAR's cake menu.
struct Ridar {
  explicit Ridar(e2e::SessionOptions options = {}) : session(std::move(options)) {
    EXPECT_TRUE(session.wait_for_text(21, kTitlePrompt));
    enter("5");
    EXPECT_TRUE(session.wait_for_text(22, kMenuPrompt));
  }
  void enter(std::string_view typed) { e2e::enter(session, typed); }
  PtySession session;
};

TEST(RidarMenu, TwoColumnsOfCakes) {
  Ridar r;
  auto& s = r.session;
  EXPECT_EQ(s.row(1), std::string(30, ' ') + "RIDAR and FROSTING");
  EXPECT_EQ(s.row(2), std::string(30, ' ') + std::string(18, '*'));
  EXPECT_EQ(s.row(3), "");
  EXPECT_EQ(s.row(4), " 1) FROZEN STRAWBERRY DELIGHT         17) FRENCH VANILLA CAKE");
  EXPECT_EQ(s.row(8), " 5) WHITE VELVET CAKE                 21) WALNUT APPLESAUCE CAKE");
  EXPECT_EQ(s.row(8).size(), 64u);
  EXPECT_EQ(s.row(13), "10) LIMELIGHT FUDGE CAKE              26) JELLY ROLL");
  EXPECT_EQ(s.row(19), "16) WHITE MOUNTAIN FROSTING           32) CHOCOLATE FROSTING");
  EXPECT_EQ(s.row(20), std::string(38, ' ') + "33) Return To Main Menu");
  EXPECT_EQ(s.row(21), "");
  EXPECT_EQ(s.cursor(), (e2e::CursorPos{22, static_cast<int>(kMenuPrompt.size()) + 2}));
}

TEST(RidarMenu, CakeScreens) {
  struct Case {
    const char* selection;
    int title_column;
    const char* title;
    int asterisks;
  };
  const Case cases[] = {
      {"2", 24, "PINEAPPLE CHERRY TOPPING CAKE", 29}, {"6", 28, "GOLD & SPICE MARBLE CAKE", 24},
      {"13", 29, "STREUSEL COFFEECAKE", 19},          {"18", 30, "STRAWBERRY DESSERT", 18},
      {"32", 30, "CHOCOLATE FROSTING", 18},           {"1.0", 27, "FROZEN STRAWBERRY DELIGHT", 25},
      {"2.5", 27, "FROZEN STRAWBERRY DELIGHT", 25},   {"32.5", 27, "FROZEN STRAWBERRY DELIGHT", 25},
  };
  Ridar r;
  auto& s = r.session;
  for (const Case& c : cases) {
    r.enter(c.selection);
    ASSERT_TRUE(s.wait_for_screen_contains("Press a key to continue...")) << c.title;
    EXPECT_EQ(s.row(1), std::string(c.title_column - 1, ' ') + c.title);
    EXPECT_EQ(s.row(2), std::string(c.title_column - 1, ' ') + std::string(c.asterisks, '*'));
    s.type(keys::UP);  // any key returns to the cake menu, drawn anew
    ASSERT_TRUE(s.wait_for_text(22, kMenuPrompt)) << c.title;
    EXPECT_EQ(s.row(1), std::string(30, ' ') + "RIDAR and FROSTING");
  }
}

TEST(RidarMenu, TheStreuselToppingSubHeading) {
  Ridar r;
  auto& s = r.session;
  r.enter("13");
  ASSERT_TRUE(s.wait_for_screen_contains("Press a key to continue..."));
  int row = 3;
  while (row < 22 && s.row(row) != std::string(28, ' ') + "**STREUSEL TOPPING**") ++row;
  ASSERT_LT(row, 22) << s.screen_dump();
  EXPECT_EQ(s.row(row - 1), "");
  EXPECT_EQ(s.row(row + 1), "");
  EXPECT_EQ(s.row_untrimmed(row + 2)[43], ' ');  // the blank before the right item at column 45
  EXPECT_NE(s.row_untrimmed(row + 2)[44], ' ');
}

TEST(RidarMenu, RefusalsBeepAndAskOnTheNextRow) {
  Ridar r;
  auto& s = r.session;
  r.enter("0");
  ASSERT_TRUE(s.wait_for_text(23, kMenuPrompt));
  r.enter("-1");
  ASSERT_TRUE(s.wait_for_text(24, kMenuPrompt));
  EXPECT_EQ(s.bell_count(), 2);
  r.enter("34");  // on row 24: the entry's end scrolls the screen
  ASSERT_TRUE(s.wait_for([&] { return s.bell_count() == 3; }));
  ASSERT_TRUE(s.wait_for_text(23, std::string(kMenuPrompt) + " 34"));
  EXPECT_EQ(s.row(24), kMenuPrompt);
  EXPECT_EQ(s.row(1), std::string(30, ' ') + std::string(18, '*'));  // the heading left the screen
  r.enter("33.5");
  ASSERT_TRUE(s.wait_for([&] { return s.bell_count() == 4; }));
  r.enter("0.5");
  ASSERT_TRUE(s.wait_for([&] { return s.bell_count() == 5; }));
}

TEST(RidarMenu, EntryThirtyThreeHandsBackToTorven) {
  Ridar r;
  auto& s = r.session;
  r.enter("33");
  ASSERT_TRUE(s.wait_for([&] { return s.output().find("Loading Menu") != std::string::npos; }));
  ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
  EXPECT_EQ(s.row(4), "                              OVENCRAFTWORKS");
}

// A folder of exactly `length` characters under a fresh folder in /tmp, with
// links to programs put in through the open folder (their own full names are
// too long to use); all of it removed at the end, however the test ends.
class DeepFolder {
 public:
  explicit DeepFolder(std::size_t length) {
    namespace fs = std::filesystem;
    char base[] = "/tmp/ridar-deep-XXXXXX";
    if (!mkdtemp(base)) return;
    base_ = base;
    path_ = base_;
    while (path_.string().size() + 201 < length) path_ /= std::string(200, 'd');
    path_ /= std::string(length - path_.string().size() - 1, 'e');
    std::error_code failed;
    fs::create_directories(path_, failed);
    if (!failed) fd_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  ~DeepFolder() {
    for (const std::string& name : links_) unlinkat(fd_, name.c_str(), 0);
    if (fd_ >= 0) close(fd_);
    std::error_code ignored;
    if (!base_.empty()) std::filesystem::remove_all(base_, ignored);
  }
  bool made() const { return fd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }
  bool link(const std::filesystem::path& target, const std::string& name) {
    links_.push_back(name);
    return symlinkat(target.c_str(), fd_, name.c_str()) == 0;
  }

 private:
  std::filesystem::path base_;
  std::filesystem::path path_;
  int fd_ = -1;
  std::vector<std::string> links_;
};

// The hand-over looks for the program in the current folder, not at the folder's
// full name: from a folder whose name, with "/RIDAR.EXE" after it, is longer
// than a path the system takes, RIDAR still starts.
TEST(RidarMenu, IsReachedFromAFolderTooDeepToNameWithTheProgram) {
  DeepFolder deep(PATH_MAX - 5);
  ASSERT_TRUE(deep.made());
  ASSERT_EQ(deep.path().string().size(), static_cast<std::size_t>(PATH_MAX - 5));
  e2e::SessionOptions options;
  options.working_dir = deep.path();
  options.prepare = [&](const std::filesystem::path& folder) {
    for (const char* program : {"TORVEN.EXE", "RIDAR.EXE"})
      EXPECT_TRUE(deep.link(folder / program, program));
  };
  Ridar r(options);
  EXPECT_EQ(r.session.row(1), std::string(30, ' ') + "RIDAR and FROSTING");
}

TEST(RidarMenu, TheLoadingNoticeBlinksBelowTheTypedNumber) {
  e2e::SessionOptions options;
  options.leave_out = {"TORVEN.EXE"};
  options.program = "RIDAR.EXE";
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(22, kMenuPrompt));
  s.type("33\r");
  ASSERT_TRUE(s.wait_for_screen_contains("Hit any key to return to system"));
  // Under the typed 33: an empty row, the blinking notice, an empty row, the fatal line.
  const std::regex fatal_line(
      "File not found in module RIDAR    at address [0-9A-F]{4}:[0-9A-F]{4}");
  int f = 1;
  while (f <= 25 && !std::regex_match(s.row(f), fatal_line)) ++f;
  ASSERT_LE(f, 25) << s.screen_dump();
  ASSERT_GE(f, 5);
  EXPECT_EQ(s.row(f + 1), "");
  EXPECT_EQ(s.row(f + 2), "Hit any key to return to system");
  EXPECT_EQ(s.row(f - 1), "");
  EXPECT_EQ(s.row(f - 2), std::string(29, ' ') + "Loading Menu");
  EXPECT_TRUE(s.cell(f - 2, 30).blink);
  EXPECT_TRUE(s.cell(f - 2, 41).blink);
  EXPECT_EQ(s.row(f - 3), "");
  EXPECT_EQ(s.row(f - 4), std::string(kMenuPrompt) + " 33");
  EXPECT_FALSE(s.cell(f - 4, 1).blink);
  EXPECT_TRUE(s.wait_quiet(std::chrono::milliseconds(500)));
  s.type("k");
  EXPECT_TRUE(s.exited_with(0));
}

TEST(RidarMenu, KeysTypedAheadCrossTheHandOver) {
  PtySession s(e2e::SessionOptions{});
  ASSERT_TRUE(s.wait_for_text(21, kTitlePrompt));
  s.type("5\r1\r");  // in one go, before RIDAR has started
  ASSERT_TRUE(s.wait_for_screen_contains("Press a key to continue..."));
  EXPECT_EQ(s.row(1), std::string(26, ' ') + "FROZEN STRAWBERRY DELIGHT");
}

}  // namespace
