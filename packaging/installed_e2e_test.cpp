// The installed suite on a pseudo-terminal, started as a user starts it: the
// `ovencraftworks` launcher on the PATH, run from a folder of the user's own.
// It shows the title screen and ends at the exit screen; a relative printer
// path prints into the user's folder, across the hand-overs to QUILLET and
// back, and nothing is written into the install folder. The launcher is
// /usr/bin/ovencraftworks, or the one OVENCRAFT_LAUNCHER names (an install
// into a folder of its own); the tests skip themselves when it is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/installed_launcher.h"
#include "testing/printout_test_support.h"
#include "testing/pty_session.h"
#include "testing/suite_texts.h"

namespace {

namespace fs = std::filesystem;
using e2e::PtySession;
using e2e::SessionOptions;
using namespace std::chrono_literals;

constexpr std::string_view kExitThanks = "         Thank You for trying the OVENCRAFTWORKS.";
constexpr std::string_view kPrintMenuPrompt = "Your Selection?";
constexpr std::string_view kPrintAnswer = "Press <P> to Print or <A> to Abort ?";
constexpr int kPies = 6;

using installed::launcher;
using installed::program_folder;

std::vector<std::string> files_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The launcher started in `working_dir`, a folder made inside the session's
// empty run folder: no program of the suite is placed there.
SessionOptions launcher_options(const fs::path& working_dir) {
  SessionOptions options;
  options.program = launcher().string();
  options.programs = std::vector<std::string>{};
  options.working_dir = working_dir;
  options.unset_env = {"OVENCRAFT_PRINTER"};
  return options;
}

bool at_the_title_screen(const PtySession& s) {
  return s.row(21) == e2e::kTitlePrompt && s.row(4).find("OVENCRAFTWORKS") != std::string::npos;
}

void expect_the_exit_screen(PtySession& s) {
  ASSERT_TRUE(s.exited_with(0));
  EXPECT_EQ(s.row(1), kExitThanks);
  EXPECT_EQ(s.row(9), std::string(39, ' ') + "Thank You");
}

class Installed : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(launcher())) GTEST_SKIP() << launcher() << " is not installed";
  }
};

TEST_F(Installed, TheLauncherStartsTheTitleScreenFromAnyFolder) {
  PtySession s(launcher_options("somewhere/else"));
  ASSERT_TRUE(s.wait_for_text(21, e2e::kTitlePrompt));
  EXPECT_TRUE(at_the_title_screen(s));
  e2e::enter(s, "8");
  expect_the_exit_screen(s);
  EXPECT_EQ(files_in(s.run_dir() / "somewhere/else"), std::vector<std::string>{});
}

TEST_F(Installed, ARelativePrinterPathPrintsIntoTheFolderTheUserStartedIn) {
  if (!fs::exists(program_folder() / "QUILLET.EXE")) GTEST_SKIP() << "QUILLET is not installed";
  const std::vector<std::string> installed_before = files_in(program_folder());
  SessionOptions options = launcher_options("kitchen");
  options.unset_env.clear();
  options.env["OVENCRAFT_PRINTER"] = "paper.txt";
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(21, e2e::kTitlePrompt));

  e2e::enter(s, "7");  // the print menu, in QUILLET
  ASSERT_TRUE(s.wait_for([&] { return s.row(20) == kPrintMenuPrompt && s.row(5).empty(); },
                         e2e::kDefaultWait, "the print menu"));
  e2e::enter(s, std::to_string(kPies));
  ASSERT_TRUE(s.wait_for_text(10, kPrintAnswer));
  e2e::enter(s, "p");
  ASSERT_TRUE(s.wait_for([&] { return s.row(20) == kPrintMenuPrompt && s.row(5).empty(); }, 20s,
                         "the print menu after the printout"));
  e2e::enter(s, "7");  // back to TORVEN
  ASSERT_TRUE(s.wait_for([&] { return at_the_title_screen(s); }, e2e::kDefaultWait,
                         "the title screen again"));
  e2e::enter(s, "8");
  expect_the_exit_screen(s);

  EXPECT_EQ(catalogue::testing::file_bytes(s.run_dir() / "kitchen" / "paper.txt"),
            catalogue::testing::printout_bytes(kPies));
  EXPECT_EQ(files_in(program_folder()), installed_before);
}

}  // namespace
