// The editor loop with a fake editor, a small sh script that edits the file
// with sed, on a pseudo-terminal: a change is stored, a fault goes back into
// the editor on top of the text, an unchanged or emptied file changes
// nothing, the file is the user's alone and is gone after, and without a
// terminal nothing is edited.
#include "shelf/commands/edit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "testing/printer_test_support.h"

namespace shelf {
namespace {

namespace fs = std::filesystem;

OwnRecipe scones() {
  OwnRecipe r;
  r.number = 2;
  r.name = "Scones";
  r.ingredients = {"2 cups flour", "1 cup cream"};
  r.method = {{"", {"Stir and bake."}}};
  r.cook_time = "PT15M";
  return r;
}

std::string contents_of(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Standard input and output on a pseudo-terminal while it lives.
class OnATerminal {
 public:
  OnATerminal() {
    if (::openpty(&terminal_, &user_side_, nullptr, nullptr, nullptr) != 0) return;
    saved_in_ = ::dup(STDIN_FILENO);
    saved_out_ = ::dup(STDOUT_FILENO);
    ::dup2(user_side_, STDIN_FILENO);
    ::dup2(user_side_, STDOUT_FILENO);
  }
  ~OnATerminal() { restore(); }
  OnATerminal(const OnATerminal&) = delete;
  OnATerminal& operator=(const OnATerminal&) = delete;

  // Gives standard input and output back; returns what was written on the terminal.
  std::string restore() {
    if (saved_out_ < 0) return {};
    ::dup2(saved_in_, STDIN_FILENO);
    ::dup2(saved_out_, STDOUT_FILENO);
    ::close(saved_in_);
    ::close(saved_out_);
    ::close(user_side_);
    saved_out_ = -1;
    ::fcntl(terminal_, F_SETFL, O_NONBLOCK);
    std::string written;
    char buffer[4096];
    for (ssize_t got; (got = ::read(terminal_, buffer, sizeof buffer)) > 0;) {
      written.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(terminal_);
    return written;
  }

 private:
  int terminal_ = -1, user_side_ = -1, saved_in_ = -1, saved_out_ = -1;
};

class Editing : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("edit-test-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "tmp");
    tmpdir_.emplace("TMPDIR", (folder_ / "tmp").c_str());
    visual_.emplace("VISUAL", nullptr);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // EDITOR is a script that logs its arguments and the file's mode, then runs
  // the steps (sh, "$f" the file) of the run it is in: the first the first time.
  void editor_runs(const std::vector<std::string>& runs) {
    const fs::path script = folder_ / "editor";
    std::ofstream out(script);
    out << "f=\"$1\"\n"
        << "echo \"$# $(stat -c %a \"$f\") $f\" >> " << (folder_ / "log") << "\n"
        << "n=$(wc -l < " << (folder_ / "log") << ")\n";
    for (std::size_t i = 0; i < runs.size(); ++i) {
      out << "if [ \"$n\" = " << i + 1 << " ]; then " << runs[i] << "; fi\n";
    }
    out.close();
    editor_.emplace("EDITOR", ("sh " + script.string()).c_str());
  }

  // Edits the recipe on a terminal; what the store was given is in `stored`.
  int edit(const OwnRecipe& recipe, std::string refusal = "") {
    OnATerminal terminal;
    const int status = edit_recipe(recipe, [&](const OwnRecipe& changed) {
      stored_.push_back(changed);
      return std::exchange(refusal, "");
    });
    written_ = terminal.restore();
    return status;
  }

  std::vector<std::string> log_lines() {
    std::vector<std::string> lines;
    std::istringstream log(contents_of(folder_ / "log"));
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
  }

  fs::path folder_;
  std::optional<kit::testing::ScopedEnvironment> tmpdir_, visual_, editor_;
  std::vector<OwnRecipe> stored_;
  std::string written_;
};

TEST_F(Editing, AChangeIsStoredAndTheFileIsGone) {
  editor_runs(
      {"sed -i 's/^Scones$/Cream Scones/; s/^Cook time: 15 min/Cook time: 20 min/' \"$f\""});
  EXPECT_EQ(edit(scones()), 0);
  ASSERT_EQ(stored_.size(), 1u);
  OwnRecipe expected = scones();
  expected.name = "Cream Scones";
  expected.cook_time = "PT20M";
  EXPECT_TRUE(stored_[0] == expected);
  EXPECT_EQ(written_, "the changes to mine/2 are kept\r\n");
  const std::vector<std::string> log = log_lines();
  ASSERT_EQ(log.size(), 1u);
  // One argument, the user's alone, in TMPDIR; and gone after.
  EXPECT_TRUE(log[0].starts_with("1 600 " + (folder_ / "tmp").string() + "/")) << log[0];
  EXPECT_TRUE(fs::is_empty(folder_ / "tmp"));
}

TEST_F(Editing, AFaultGoesBackIntoTheEditorUntilItIsMended) {
  editor_runs({"sed -i '/^Scones$/d; s/^Cook time: 15 min/Cook time: soon/' \"$f\"",
               "head -2 \"$f\" > " + (folder_ / "shown").string() +
                   "; sed -i 's/^Cook time: soon/Cook time: 1 h/' \"$f\"",
               "head -2 \"$f\" > " + (folder_ / "shown").string() +
                   "; sed -i 's/^Yield:/Scones\\nYield:/' \"$f\""});
  EXPECT_EQ(edit(scones()), 0);
  ASSERT_EQ(stored_.size(), 1u);
  EXPECT_EQ(stored_[0].cook_time, "PT1H");
  EXPECT_EQ(stored_[0].name, "Scones");
  EXPECT_EQ(log_lines().size(), 3u);
  // The last fault shown: the title, once the time was mended.
  EXPECT_EQ(contents_of(folder_ / "shown"),
            "# ovencraftworks: the recipe has no title: write it on the first line\n"
            "# ovencraftworks: mend it and save, or leave the file as it is to change nothing\n");
  EXPECT_TRUE(fs::is_empty(folder_ / "tmp"));
}

TEST_F(Editing, AFaultNamesItsLineAsTheEditorShowsIt) {
  editor_runs({"sed -i 's/^Cook time: 15 min/Cook time: soon/' \"$f\"",
               "head -1 \"$f\" > " + (folder_ / "shown").string() +
                   "; n=$(grep -n '^Cook time' \"$f\" | cut -d: -f1); echo $n >> " +
                   (folder_ / "shown").string()});
  EXPECT_EQ(edit(scones()), 0);  // left as it was handed over the second time
  EXPECT_TRUE(stored_.empty());
  std::istringstream shown(contents_of(folder_ / "shown"));
  std::string fault, line;
  std::getline(shown, fault);
  std::getline(shown, line);
  EXPECT_EQ(fault, "# ovencraftworks: line " + line +
                       ": 'soon' is not a time: write it as 15 min, 1 h 30 min or 2 days");
  EXPECT_EQ(written_, "nothing was changed: mine/2 is as it was\r\n");
}

TEST_F(Editing, AnUnchangedOrEmptiedFileChangesNothing) {
  for (const std::string run : {"true", ": > \"$f\"", "sed -i 's/^# This/# That/' \"$f\""}) {
    fs::remove(folder_ / "log");
    editor_runs({run});
    stored_.clear();
    EXPECT_EQ(edit(scones()), 0) << run;
    EXPECT_TRUE(stored_.empty()) << run;
    EXPECT_EQ(written_, "nothing was changed: mine/2 is as it was\r\n") << run;
  }
}

TEST_F(Editing, AStoreRefusalGoesBackIntoTheEditor) {
  editor_runs({"sed -i 's/^Scones$/Cream Scones/' \"$f\"",
               "head -1 \"$f\" > " + (folder_ / "shown").string()});
  EXPECT_EQ(edit(scones(), "the database is locked"), 0);
  EXPECT_EQ(stored_.size(), 1u);
  EXPECT_EQ(contents_of(folder_ / "shown"),
            "# ovencraftworks: it cannot be kept: the database is locked\n");
}

TEST_F(Editing, TheSettingMayHoldOptionsAndAFailingEditorChangesNothing) {
  editor_runs({"sed -i 's/^Scones$/Cream Scones/' \"$f\"; exit 3"});
  visual_.emplace("VISUAL", (std::string(std::getenv("EDITOR")) + " --wait").c_str());
  EXPECT_EQ(edit(scones()), 1);
  EXPECT_TRUE(stored_.empty());
  const std::vector<std::string> log = log_lines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("2 ")) << log[0];  // --wait, and the file
  EXPECT_TRUE(fs::is_empty(folder_ / "tmp"));
}

TEST_F(Editing, WithoutATerminalNothingIsEdited) {
  editor_runs({"sed -i 's/^Scones$/Cream Scones/' \"$f\""});
  const int saved_in = ::dup(STDIN_FILENO), nothing = ::open("/dev/null", O_RDONLY);
  ::dup2(nothing, STDIN_FILENO);
  const int status = edit_recipe(scones(), [](const OwnRecipe&) { return std::string(); });
  ::dup2(saved_in, STDIN_FILENO);
  ::close(saved_in);
  ::close(nothing);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(fs::exists(folder_ / "log"));
}

}  // namespace
}  // namespace shelf
