// The installed bash completion in a real interactive bash on a pseudo-terminal,
// loaded by the bash-completion package by the command's name from the
// install's data folder, as a user's shell loads it: what TAB makes of a typed line (commands,
// options and their values, category words, recipe names in and out of quotes the user opened), and
// that a completed recipe name is one the command then takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/installed_launcher.h"
#include "testing/keys.h"
#include "testing/pty_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view kBashCompletion = "/usr/share/bash-completion/bash_completion";
constexpr std::string_view kPrompt = "$ ";
constexpr std::string_view kTrimmedPrompt = "$";
constexpr std::string_view kKillLine = "\x15";     // CTRL+U
constexpr std::string_view kClearScreen = "\x0c";  // CTRL+L

class Completion : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(installed::launcher())) {
      GTEST_SKIP() << installed::launcher() << " is not installed";
    }
    if (!fs::exists(kBashCompletion)) GTEST_SKIP() << "the bash-completion package is missing";
    e2e::SessionOptions options;
    options.program = "/bin/bash";
    options.args = {"--norc", "--noprofile", "-i"};
    options.programs = std::vector<std::string>{};
    options.env = {
        {"PS1", std::string(kPrompt)},
        {"PATH", installed::launcher().parent_path().string() + ":/usr/bin:/bin"},
        {"XDG_DATA_DIRS", (installed::launcher().parent_path().parent_path() / "share").string()},
        {"INPUTRC", "/dev/null"},
        {"HISTFILE", "/dev/null"}};
    options.unset_env = {"BASH_COMPLETION_USER_DIR", "XDG_DATA_HOME", "OVENCRAFT_PRINTER"};
    bash_.emplace(options);
    ASSERT_TRUE(bash_->wait_for_text(1, kTrimmedPrompt));
    bash_->type("source " + std::string(kBashCompletion) + "\r");
    ASSERT_TRUE(bash_->wait_quiet(300ms));
  }

  // The line as it stands after `keys`, typed on a cleared screen: on the
  // cursor's row (below what a second TAB lists), up to the cursor, so with
  // the blank a completed word ends with.
  std::string line_after(std::string_view keys) {
    e2e::PtySession& s = *bash_;
    s.type(kKillLine);
    s.type(kClearScreen);
    EXPECT_TRUE(s.wait_for_text(1, kTrimmedPrompt));
    s.type(keys);
    EXPECT_TRUE(s.wait_quiet(300ms));
    const std::string row = s.row_untrimmed(s.cursor().row);
    return row.substr(kPrompt.size(), s.cursor().col - 1 - kPrompt.size());
  }

  std::optional<e2e::PtySession> bash_;
};

TEST_F(Completion, BashCompletionLoadsItByTheCommandsName) {
  line_after("complete -p ovencraftworks\r");  // not loaded before its first use
  // bash's own answer for a command it has no completion for yet.
  EXPECT_EQ(bash_->row(2).rfind("bash: complete: ovencraftworks: no completion", 0), 0u)
      << bash_->row(2);
  EXPECT_EQ(line_after("ovencraftworks s\t\t"), "ovencraftworks s");
  EXPECT_EQ(bash_->row(2), "search  shop    show");
  line_after("complete -p ovencraftworks\r");
  EXPECT_EQ(bash_->row(2), "complete -F _ovencraftworks ovencraftworks");
}

TEST_F(Completion, TabCompletesOnlyWhatTheCommandTakes) {
  struct Case {
    std::string typed;   // TAB follows
    std::string line;    // the line after one TAB
    std::string listed;  // what a second TAB lists under it, or "" for nothing
  };
  const Case cases[] = {
      {"ovencraftworks pr", "ovencraftworks print ", ""},
      {"ovencraftworks -- l", "ovencraftworks -- list ", ""},
      {"ovencraftworks help ex", "ovencraftworks help export ", ""},
      {"ovencraftworks list c", "ovencraftworks list c", "cake     cakes    candy    cookies"},
      {"ovencraftworks list cakes c", "ovencraftworks list cakes c", ""},
      {"ovencraftworks list carr", "ovencraftworks list carr", ""},
      {"ovencraftworks print carr", R"(ovencraftworks print CARROT\ CAKE )", ""},
      {"ovencraftworks print pie", "ovencraftworks print pie", "pie   pies"},
      {"ovencraftworks list mi", "ovencraftworks list mine ", ""},
      {"ovencraftworks im", "ovencraftworks import ", ""},
      {"ovencraftworks import /etc/debian_vers", "ovencraftworks import /etc/debian_version ", ""},
      {"ovencraftworks remove m", "ovencraftworks remove mine/", ""},
      {"ovencraftworks export --fo", "ovencraftworks export --for", ""},
      {"ovencraftworks export --form", "ovencraftworks export --format=", ""},
      {"ovencraftworks export --format=t", "ovencraftworks export --format=text ", ""},
      {"ovencraftworks export --format=", "ovencraftworks export --format=",
       "cooklang  html      jsonld    pdf       text"},
      {"ovencraftworks export --format=c", "ovencraftworks export --format=cooklang ", ""},
      {"ovencraftworks export --format=p", "ovencraftworks export --format=pdf ", ""},
      {"ovencraftworks export --format=pdf --paper=l",
       "ovencraftworks export --format=pdf --paper=letter ", ""},
      {"ovencraftworks export --paper l", "ovencraftworks export --paper letter ", ""},
      {"ovencraftworks export --t", "ovencraftworks export --to ", ""},
      {"ovencraftworks export --format j", "ovencraftworks export --format jsonld ", ""},
      {"ovencraftworks export --format=text fu", "ovencraftworks export --format=text fudge ", ""},
      {"ovencraftworks export pies carr", R"(ovencraftworks export pies CARROT\ CAKE )", ""},
      {"ovencraftworks export --forc", "ovencraftworks export --force ", ""},
      {"ovencraftworks search apple --i", "ovencraftworks search apple --ingredients ", ""},
      {"ovencraftworks search apple", "ovencraftworks search apple", ""},
      // After a title's first word unquoted, the rest of the title.
      {"ovencraftworks show carrot c", "ovencraftworks show carrot CAKE ", ""},
      {"ovencraftworks print --scale 2 mince m",
       R"(ovencraftworks print --scale 2 mince MEAT\ COOKIES )", ""},
      {"ovencraftworks show carrot p", "ovencraftworks show carrot p", ""},
      {"ovencraftworks show cakes/29 --s", "ovencraftworks show cakes/29 --scale ", ""},
      {"ovencraftworks print --scale 2 carr", R"(ovencraftworks print --scale 2 CARROT\ CAKE )",
       ""},
      {"ovencraftworks show --scale c", "ovencraftworks show --scale c", ""},
      {"ovencraftworks shop cakes/29 carr", R"(ovencraftworks shop cakes/29 CARROT\ CAKE )", ""},
      {"ovencraftworks shop cakes/29*", "ovencraftworks shop cakes/29*", ""},
      {"ovencraftworks show -- --h", "ovencraftworks show -- --h", ""},
      // A title two recipes share is no name show takes; their places are.
      {"ovencraftworks show frosted", "ovencraftworks show frosted",
       R"(FROSTED\ DELIGHT  cakes/24          cookies/19)"},
      {R"(ovencraftworks show frosted\ de)", R"(ovencraftworks show frosted\ de)",
       R"(FROSTED\ DELIGHT  cakes/24          cookies/19)"},
      {"ovencraftworks show cookies/1", "ovencraftworks show cookies/1",
       "cookies/1   cookies/11  cookies/13  cookies/15  cookies/17  cookies/19"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(line_after(c.typed + "\t"), c.line) << c.typed;
    if (c.listed.empty()) continue;
    EXPECT_EQ(line_after(c.typed + "\t\t"), c.line) << c.typed;
    EXPECT_EQ(bash_->row(2), c.listed) << c.typed;
  }
}

// The own recipes, which the program gives at TAB: mine/N, their titles, and
// the mine/N names of a title two of them share.
TEST_F(Completion, OwnRecipesAreOfferedByNumberAndTitle) {
  char pattern[] = "/tmp/ovencraft-completion-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  {
    std::ofstream(folder / "own.json") << R"([
      {"@type": "Recipe", "name": "Rhubarb Crumble", "recipeIngredient": ["4 stalks rhubarb"]},
      {"@type": "Recipe", "name": "Nut Bread", "recipeIngredient": ["1 cup walnuts"]},
      {"@type": "Recipe", "name": "Nut Bread", "recipeIngredient": ["1 cup pecans"]}])";
  }
  line_after("export XDG_DATA_HOME=" + folder.string() + "\r");
  EXPECT_EQ(line_after("ovencraftworks show mine\t"), "ovencraftworks show mine");  // none yet
  line_after("ovencraftworks import " + (folder / "own.json").string() + " 2>/dev/null\r");
  struct Case {
    std::string typed;   // TAB follows
    std::string line;    // the line after one TAB
    std::string listed;  // what a second TAB lists under it, or "" for nothing
  };
  const Case cases[] = {
      // Listed down the columns: mine/1 and mine/3 stand on the row below.
      {"ovencraftworks show mi", "ovencraftworks show mi", R"(MINCE\ MEAT\ COOKIES  mine/2)"},
      {"ovencraftworks show mine", "ovencraftworks show mine/", ""},
      {"ovencraftworks show mine/", "ovencraftworks show mine/", "mine/1  mine/2  mine/3"},
      {"ovencraftworks shop cakes/29 rhu", R"(ovencraftworks shop cakes/29 Rhubarb\ Crumble )", ""},
      {"ovencraftworks show mine/rh", R"(ovencraftworks show mine/Rhubarb\ Crumble )", ""},
      {"ovencraftworks show nut", "ovencraftworks show nut",
       R"(NUT\ LOAF\ CAKE  Nut\ Bread       mine/2           mine/3)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(line_after(c.typed + "\t"), c.line) << c.typed;
    if (c.listed.empty()) continue;
    EXPECT_EQ(line_after(c.typed + "\t\t"), c.line) << c.typed;
    EXPECT_EQ(bash_->row(2), c.listed) << c.typed;
  }
  line_after("ovencraftworks show rhu\t| head -n 1\r");
  EXPECT_TRUE(bash_->wait_for_text(2, "RHUBARB CRUMBLE"));
  fs::remove_all(folder);
}

// The value of --to is a folder, the one the Cooklang files go to; for a PDF, its file.
TEST_F(Completion, ExportsFolderIsAFolder) {
  char pattern[] = "/tmp/ovencraft-completion-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  fs::create_directory(folder / "cook files");
  { std::ofstream(folder / "cookbook.txt") << "not a folder\n"; }
  line_after("cd " + folder.string() + "\r");
  EXPECT_EQ(line_after("ovencraftworks export --format=cooklang --to coo\t"),
            "ovencraftworks export --format=cooklang --to cook\\ files/");
  EXPECT_EQ(line_after("ovencraftworks export --to=coo\t"),
            "ovencraftworks export --to=cook\\ files/");
  EXPECT_EQ(line_after("ovencraftworks export --format=pdf --to cookb\t"),
            "ovencraftworks export --format=pdf --to cookbook.txt ");
  fs::remove_all(folder);
}

TEST_F(Completion, ARecipeNameIsQuotedAsTheShellNeedsAndTheCommandTakesIt) {
  struct Case {
    std::string typed;  // TAB follows
    std::string line;   // the line after it
    std::string title;  // what the command then shows first
  };
  const Case cases[] = {
      {"ovencraftworks show carr", R"(ovencraftworks show CARROT\ CAKE )", "CARROT CAKE"},
      {R"(ovencraftworks show m\ \&)", R"(ovencraftworks show M\ \&\ M\ COOKIES )",
       "M & M COOKIES"},
      {R"(ovencraftworks show "m & )", R"(ovencraftworks show "M & M COOKIES" )", "M & M COOKIES"},
      {R"(ovencraftworks show olu\')", R"(ovencraftworks show OLU\'S\ SURPRISE )",
       "OLU'S SURPRISE"},
      {R"(ovencraftworks show "odra's)", R"(ovencraftworks show "ODRA'S STRAWBERRY PIE" )",
       "ODRA'S STRAWBERRY PIE"},
      // The quote left open is the one the name goes on in, and is closed.
      {R"(ovencraftworks show 'odra'\''s)", R"(ovencraftworks show 'odra'\''S STRAWBERRY PIE' )",
       "ODRA'S STRAWBERRY PIE"},
      {R"(ovencraftworks show 'olu's)", R"(ovencraftworks show OLUS\ SURPRISE )", "OLU'S SURPRISE"},
      {"ovencraftworks show cookies/19", "ovencraftworks show cookies/19 ", "FROSTED DELIGHT"},
      {"ovencraftworks show -- pan tarte", "ovencraftworks show -- pan TARTES ", "PAN TARTES"},
      {"ovencraftworks show mince meat", R"(ovencraftworks show mince MEAT\ COOKIES )",
       "MINCE MEAT COOKIES"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(line_after(c.typed + "\t"), c.line) << c.typed;
    if (c.title.empty()) continue;
    bash_->type("| head -n 1\r");
    EXPECT_TRUE(bash_->wait_for_text(2, c.title)) << c.typed;
  }
}

}  // namespace
