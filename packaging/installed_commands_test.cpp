// The installed launcher's commands, run as a user types them at a shell:
// searching, showing, printing and exporting the recipes, the refusals and
// their exit statuses, and output that suits a pipe (no escape sequences, and
// a reader that stops early ends the command without a message).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/installed_launcher.h"
#include "testing/launcher_run.h"
#include "testing/printout_test_support.h"
#include "testing/private_cupsd.h"
#include "testing/pty_session.h"
#include "testing/suite_texts.h"

namespace {

namespace fs = std::filesystem;
using installed::exec_launcher;
using installed::exit_status;
using installed::launcher;
using installed::lines_of;
using installed::Ran;
using namespace std::chrono_literals;

constexpr int kCookies = 4;

class Commands : public installed::LauncherTest {
 protected:
  // `ovencraftworks export` started with its output into `out`, which is closed
  // here, and its standard error into err.txt in the test's folder (err()),
  // under a file size limit if one is given.
  pid_t start_export(int out, std::optional<rlim_t> file_size_limit = std::nullopt) {
    const int err_fd = ::open(err_file().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t child = ::fork();
    if (child == 0) {
      rlimit size = {};
      ::getrlimit(RLIMIT_FSIZE, &size);
      size.rlim_cur = file_size_limit.value_or(size.rlim_cur);
      if (::setrlimit(RLIMIT_FSIZE, &size) != 0) std::_Exit(125);
      exec_launcher({"export"}, folder_, {}, out, err_fd);
    }
    ::close(out);
    ::close(err_fd);
    return child;
  }
  fs::path err_file() const { return folder_ / "err.txt"; }
  std::string err() const { return catalogue::testing::file_bytes(err_file()); }
};

// What print says on standard error of the printout it sent.
std::string sent_line(std::string_view title, std::string_view paper, std::string_view to) {
  const auto lines = std::count(paper.begin(), paper.end(), '\n');
  const auto sheets = (lines + 65) / 66;
  return "sent " + std::string(title) + " (" + std::to_string(lines) +
         (lines == 1 ? " line, " : " lines, ") + std::to_string(sheets) +
         (sheets == 1 ? " sheet) to " : " sheets) to ") + std::string(to) + "\n";
}

// The recipe's lines in the category's printout, as plain text: from its title
// to the empty line before the next recipe, LF line ends, no trailing blanks.
std::string printed_recipe(int category, std::string_view title) {
  const std::string paper = catalogue::testing::printout_bytes(category);
  std::string text;
  bool in_recipe = false;
  for (std::size_t at = 0; at < paper.size(); at = paper.find("\r\n", at) + 2) {
    std::string line = paper.substr(at, paper.find("\r\n", at) - at);
    line.erase(line.find_last_not_of(' ') + 1);
    if (line == title) in_recipe = true;
    if (in_recipe && line.empty()) break;
    if (in_recipe) text += line + "\n";
  }
  return text;
}

TEST_F(Commands, SearchListsTheRecipesThatHoldTheWord) {
  const Ran ran = run({"search", "apple"});
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "");
  // Every recipe whose title or text has "apple" or "apples" as a word, by hand;
  // WALNUT APPLESAUCE CAKE and APPLESAUCE CAKE have only "Applesauce".
  const std::vector<std::string> expected = {"snacks/5", "snacks/8", "snacks/9",
                                             "cakes/11", "cakes/31", "pies/1"};
  std::vector<std::string> found;
  for (const std::string& line : lines_of(ran.out)) found.push_back(line.substr(0, line.find(' ')));
  EXPECT_EQ(found, expected) << ran.out;
  EXPECT_NE(ran.out.find("snacks/8    APPLE CRISP: "), std::string::npos) << ran.out;
  // A word finds its other forms by its stem, and is taken as typed, never as an operator.
  EXPECT_NE(run({"search", "eggs"}).out.find("\nsnacks/3    PEANUT BLOSSOM: 1 Egg "),
            std::string::npos);
  EXPECT_NE(run({"search", "cherries"}).out.find("\nsnacks/17   COCONUT CHERRY BARS: 1 can"),
            std::string::npos);
  const std::string and_found = run({"search", "and"}).out;
  ASSERT_NE(and_found, "");
  for (const char* word : {"AND", "\"and\"", "and*", "-and", "(and"}) {
    EXPECT_EQ(run({"search", "--", word}).out, and_found) << word;
  }
  // Every line fits 80 columns, the book's column gaps closed up.
  for (const std::string& line : lines_of(and_found)) EXPECT_LE(line.size(), 80U) << line;
  EXPECT_NE(and_found.find("\nsnacks/6    BLUEBERRY BUCKLE: Mix Topping until crumbly and "
                           "sprinkle over...\n"),
            std::string::npos)
      << and_found;
  EXPECT_NE(run({"search", "salt"})
                .out.find("snacks/1    CHERRY BLINKS: 1/2 tesp. Soda 1/2 "
                          "tesp. Salt\n"),
            std::string::npos);

  // In the ingredients only, each recipe shown with the ingredient that holds the word.
  const Ran kisses = run({"search", "--ingredients", "kisses"});
  EXPECT_EQ(kisses.status, 0);
  EXPECT_EQ(kisses.out,
            "snacks/3    PEANUT BLOSSOM: 24 Chocolate Kisses,unwrapped\n"
            "cookies/2   PEANUT BLOSSOMS: 48 Chocolate Kisses,unwrapped\n"
            "cookies/16  HIDE & SEEK COOKIES: 1 pkg. (9 oz.) Chocolate Kisses,unwrapped\n");
}

TEST_F(Commands, ShowPrintsTheLinesOfTheRecipesPrintout) {
  const std::string carrot_cake = printed_recipe(5, "CARROT CAKE");
  ASSERT_EQ(carrot_cake.substr(0, 24), "CARROT CAKE\n***********\n");
  for (const auto& name : {"carrot cake", "CARROT CAKE", "cakes/29", "5/29", "carr"}) {
    const Ran ran = run({"show", name});
    EXPECT_EQ(ran.status, 0) << name;
    EXPECT_EQ(ran.out, carrot_cake) << name;
    EXPECT_EQ(ran.err, "") << name;
  }
  EXPECT_EQ(run({"show", "carrot", "cake"}).out, carrot_cake);
}

TEST_F(Commands, PrintSendsTheSameBytesAsThePrintMenu) {
  if (!fs::exists(installed::program_folder() / "QUILLET.EXE")) GTEST_SKIP() << "no QUILLET";
  e2e::SessionOptions options;
  options.program = launcher().string();
  options.programs = std::vector<std::string>{};
  options.working_dir = folder_;
  options.env["OVENCRAFT_PRINTER"] = "menu.txt";
  e2e::PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(21, e2e::kTitlePrompt));
  e2e::enter(s, "7");
  ASSERT_TRUE(s.wait_for_text(20, "Your Selection?"));
  e2e::enter(s, std::to_string(kCookies));
  ASSERT_TRUE(s.wait_for_text(10, "Press <P> to Print or <A> to Abort ?"));
  e2e::enter(s, "p");
  ASSERT_TRUE(s.wait_for([&] { return s.row(20) == "Your Selection?" && s.row(5).empty(); }, 20s,
                         "the print menu after the printout"));
  const std::string menu_run = catalogue::testing::file_bytes(folder_ / "menu.txt");
  ASSERT_EQ(menu_run, catalogue::testing::printout_bytes(kCookies));

  const Ran ran = run({"print", "cookies"});
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err, sent_line("COOKIES", menu_run, (folder_ / "paper.txt").string()));
  EXPECT_EQ(catalogue::testing::file_bytes(folder_ / "paper.txt"), menu_run);
}

// The recipe's lines as they stand in its category's printout, CR LF line ends.
std::string printout_part(int category, std::string_view title) {
  const std::string paper = catalogue::testing::printout_bytes(category);
  const std::size_t from = paper.find("\r\n" + std::string(title) + "\r\n") + 2;
  return paper.substr(from, paper.find("\r\n\r\n", from) + 2 - from);
}

TEST_F(Commands, PrintSendsOneRecipeAsItStandsInItsCategorysPrintout) {
  const std::string carrot_cake = printout_part(5, "CARROT CAKE");
  ASSERT_TRUE(carrot_cake.starts_with("CARROT CAKE\r\n***********\r\n")) << carrot_cake;
  const Ran ran = run({"print", "carrot", "cake"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err, sent_line("CARROT CAKE", carrot_cake, (folder_ / "paper.txt").string()));
  EXPECT_EQ(catalogue::testing::file_bytes(folder_ / "paper.txt"), carrot_cake);

  // A word that is a category's names the category; -q says nothing.
  const Ran quiet = run({"print", "-q", "pie"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out + quiet.err, "");
  EXPECT_EQ(catalogue::testing::file_bytes(folder_ / "paper.txt"),
            carrot_cake + catalogue::testing::printout_bytes(6));
}

TEST_F(Commands, ShowAndPrintScaleARecipe) {
  // By hand from the book's CARROT CAKE: the amounts halved in kitchen
  // measures, the pan and times as written.
  const std::string half = R"(CARROT CAKE
***********
Scaled by 1/2: the pan size and the times are the original's.
BEAT TOGETHER:
2 Eggs
1 Cup Sugar
1/2 Cup + 2 tblsp. Oil
SIFT:
1 Cup Flour,1 tesp. Soda,1 tesp. Cinnamon,1/2 tesp. Salt
STIR IN: 1 1/2 Cups grated Carrots,1/4 Cup chopped Nuts
Add sifted things to egg mixture and beat well.Stir in carrots and nuts.
Pour into greased and floured 9x13 pan.Bake at 350 for 40-45 min.
Cool in pan.
FROSTING:
4 oz. Cream Cheese,1/4 Cup Butter,softened
1/2 lb. Powdered Sugar,1 tesp. Vanilla
Beat until smooth.Spread on cooled cake.Keep Refrigirated.
)";
  const Ran ran = run({"show", "carrot cake", "--scale", "1/2"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out, half);
  EXPECT_EQ(run({"show", "--scale=1/2", "cakes/29"}).out, half);

  const Ran printed = run({"print", "--scale", "1/2", "carrot", "cake"});
  EXPECT_EQ(printed.status, 0) << printed.err;
  std::string paper;
  for (const std::string& line : lines_of(half)) paper += line + "\r\n";
  EXPECT_EQ(catalogue::testing::file_bytes(folder_ / "paper.txt"), paper);

  for (const std::string factor : {"0", "13", "12.5", "-2", "x", "1/0", "", "1e2", "1/9", "0.1"}) {
    const Ran refused = run({"show", "carrot cake", "--scale=" + factor});
    EXPECT_EQ(refused.status, 2) << factor;
    EXPECT_EQ(refused.out, "") << factor;
    EXPECT_EQ(refused.err, "ovencraftworks: the factor is a number from 1/8 to 12, not '" + factor +
                               "' (see ovencraftworks --help)\n");
  }
  EXPECT_EQ(run({"print", "cookies", "--scale", "2"}).status, 2);
  EXPECT_EQ(run({"show", "carrot cake", "--scale"}).status, 2);
}

TEST_F(Commands, ShopAddsUpTheIngredientsOfTheRecipes) {
  // By hand from PEANUT BLOSSOM and PEANUT BLOSSOMS twice over.
  const Ran ran = run({"shop", "peanut blossom", "cookies/2*2"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out, R"(Baking:
2 1/2 tesp. Baking Soda  (for snacks/3, cookies/2*2)
1 1/2 cups Brown Sugar  (for snacks/3, cookies/2*2)
120 Chocolate Kisses  (for snacks/3, cookies/2*2)
5 cups Flour  (for snacks/3, cookies/2*2)
1 1/4 tesp. Salt  (for snacks/3, cookies/2*2)
1 cup Shortening  (for cookies/2*2)
2 cups Sugar  (for snacks/3, cookies/2*2)
1 tblsp. Vanilla  (for snacks/3, cookies/2*2)

Dairy and eggs:
1/2 cup Butter  (for snacks/3)
3 Eggs  (for snacks/3, cookies/2*2)
1/4 cup Milk  (for cookies/2*2)

Other:
1 1/2 cups Peanut Butter  (for snacks/3, cookies/2*2)
)");

  // All 92: every recipe is on the list, each line under a kind's heading
  // one item for its recipes, the kinds in their order.
  std::vector<std::string> all = {"shop"};
  for (int category = 1; category <= 6; ++category) {
    const Ran listed = run({"list", std::to_string(category)});
    for (std::size_t n = 1; n <= lines_of(listed.out).size(); ++n) {
      all.push_back(std::to_string(category) + "/" + std::to_string(n));
    }
  }
  ASSERT_EQ(all.size(), 93u);
  const Ran everything = run(all);
  EXPECT_EQ(everything.status, 0) << everything.err;
  std::map<std::string, int> lines_for;
  std::vector<std::string> headings;
  for (const std::string& line : lines_of(everything.out)) {
    if (line.empty() || line.ends_with(":")) {
      if (!line.empty()) headings.push_back(line);
      continue;
    }
    const auto from = line.find("  (for ");
    ASSERT_NE(from, std::string::npos) << line;
    const std::string named = line.substr(from + 7, line.size() - from - 8);
    std::istringstream recipes(named.substr(0, named.find(';')));
    for (std::string recipe; std::getline(recipes, recipe, ',');) {
      ++lines_for[recipe.substr(recipe.find_first_not_of(' '))];
    }
  }
  EXPECT_EQ(lines_for.size(), 92u);
  EXPECT_EQ(headings, (std::vector<std::string>{"Baking:", "Dairy and eggs:", "Fruit and nuts:",
                                                "Other:", "Choose one:"}));

  for (const std::vector<std::string>& words : {std::vector<std::string>{"shop"},
                                                {"shop", "carrot cake*13"},
                                                {"shop", "carrot cake*"},
                                                {"shop", "frosted delight"}}) {
    const Ran refused = run(words);
    EXPECT_EQ(refused.status, 2) << words.back();
    EXPECT_EQ(lines_of(refused.err).size(), 1u) << refused.err;
  }
  EXPECT_EQ(run({"shop", "rhubarb"}).status, 1);
}

// A recipe named in another's ingredients is shopped for by the share used,
// an alternative by its name; all of them are offered on one line.
TEST_F(Commands, ShopAddsUsedRecipesAndOneChoice) {
  const Ran blackberry = run({"shop", "blackberry pie"});
  EXPECT_EQ(blackberry.status, 0) << blackberry.err;
  EXPECT_NE(blackberry.out.find("1 1/2 cups Flour  (for pies/2)\n"), std::string::npos)
      << blackberry.out;
  EXPECT_EQ(blackberry.out.find("PASTRY"), std::string::npos) << blackberry.out;

  const Ran cherry = run({"shop", "fruit pies:cherry*2"});
  EXPECT_EQ(cherry.status, 0) << cherry.err;
  EXPECT_NE(cherry.out.find("8 cups pitted sour Cherries  (for pies/1*2)\n"), std::string::npos)
      << cherry.out;
  EXPECT_EQ(cherry.out.find("Apples"), std::string::npos) << cherry.out;

  const Ran any = run({"shop", "pies/1"});
  EXPECT_NE(any.out.find("\nChoose one:\none of: 6 cups sliced tart Apples, 4 cups pitted sour "
                         "Cherries, 4 cups sliced Peaches, 4 cups Berries  (for pies/1; "),
            std::string::npos)
      << any.out;

  const Ran plum = run({"shop", "fruit pies:plum"});
  EXPECT_EQ(plum.status, 1);
  EXPECT_EQ(plum.err,
            "ovencraftworks: pies/1 has no choice \"plum\" (its choices: apple, cherry, "
            "peach, berry)\n");
}

// A title's words need no quotes where one of them names nothing alone; where
// they name recipes alone and joined, quotes are asked for. Blanks around "*"
// are taken, in one word or as words of their own.
TEST_F(Commands, ShopAndExportJoinTheWordsOfATitle) {
  const std::string doubled = run({"shop", "sugar cookies*2", "cookies/2"}).out;
  ASSERT_NE(doubled, "");
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"shop", "sugar", "cookies*2", "cookies/2"},
        {"shop", "sugar cookies * 2", "cookies/2"},
        {"shop", "sugar cookies *2", "cookies/2"},
        {"shop", "sugar", "cookies", "*", "2", "cookies/2"},
        {"shop", "sugar", "cookies", "*2", "cookies/2"},
        {"shop", "sugar", "cookies*", "2", "cookies/2"}}) {
    const Ran ran = run(words);
    EXPECT_EQ(ran.status, 0) << words[1] << ": " << ran.err;
    EXPECT_EQ(ran.out, doubled) << words[1];
  }
  EXPECT_EQ(run({"export", "--format=text", "pies", "jelly", "roll"}).out,
            run({"export", "--format=text", "pies", "jelly roll"}).out);

  // "cake" is a category and "carrot" the start of one title: both ways.
  const Ran both = run({"export", "carrot", "cake"});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.out, "");
  EXPECT_EQ(both.err,
            "ovencraftworks: \"carrot cake\" can be one recipe or two names: put a name of "
            "several words in quotes\n");
  EXPECT_EQ(run({"export", "carrot cake"}).status, 0);

  // Own recipes "Oat", "Scones" and "Oat Scones": "oat" and "scones" each name something.
  {
    std::ofstream(folder_ / "oats.json") << R"([
      {"@type": "Recipe", "name": "Oat", "recipeIngredient": ["1 cup oats"]},
      {"@type": "Recipe", "name": "Scones", "recipeIngredient": ["1 cup flour"]},
      {"@type": "Recipe", "name": "Oat Scones", "recipeIngredient": ["2 cups oats"]}])";
  }
  ASSERT_EQ(run({"import", "oats.json"}).status, 0);
  const Ran scones = run({"shop", "oat", "scones"});
  EXPECT_EQ(scones.status, 2);
  EXPECT_EQ(lines_of(scones.err).size(), 1u) << scones.err;
  EXPECT_NE(scones.err.find("\"oat scones\""), std::string::npos) << scones.err;
  EXPECT_EQ(run({"shop", "oat scones"}).out, "Baking:\n2 cups oats  (for mine/3)\n");

  // A name of no category or recipe is told with the categories there are.
  const std::string categories =
      "; the categories are snacks, fudge, muffins, cookies, cakes, "
      "pies, mine\n";
  EXPECT_EQ(run({"shop", "bread/3"}).err,
            "ovencraftworks: no recipe is called 'bread/3'" + categories);
  EXPECT_EQ(run({"list", "bread"}).err,
            "ovencraftworks: no category is called 'bread'" + categories);
  EXPECT_EQ(run({"print", "bread"}).err,
            "ovencraftworks: no category or recipe is called 'bread'" + categories);
}

// A printer that cannot be opened is one line that names the destination
// tried and why, and status 1.
TEST_F(Commands, APrinterFaultIsOneLineThatSaysWhereAndWhy) {
  const std::string folder = folder_.string();
  const std::pair<std::string, std::string> cases[] = {
      {"no-such-folder/paper.txt",
       "cannot print into " + folder + "/no-such-folder/paper.txt: No such file or directory"},
      {"/dev/usb/ovencraft-lp9", "/dev/usb/ovencraft-lp9: no such printer device"},
      {".", "cannot print into " + folder + "/.: Is a directory"},
      {"/dev/full", "/dev/full is out of paper (or, for a file, its disk is full)"},
  };
  for (const auto& [printer, says] : cases) {
    const Ran ran = run({"print", "4"}, {{"OVENCRAFT_PRINTER", printer}});
    EXPECT_EQ(ran.status, 1) << printer;
    EXPECT_EQ(ran.out, "") << printer;
    EXPECT_EQ(ran.err, "ovencraftworks: " + says + "\n");
  }
}

TEST_F(Commands, PrintRefusesATimeoutThatIsNoNumberOfSeconds) {
  for (const char* value : {"abc", "-1", "0", "nan", "inf", "1e999", "99999999999999999999"}) {
    const Ran ran = run({"print", "cookies"},
                        {{"OVENCRAFT_PRINTER", "paper.txt"}, {"OVENCRAFT_PRINTER_TIMEOUT", value}});
    EXPECT_EQ(ran.status, 2) << value;
    EXPECT_EQ(ran.out, "") << value;
    EXPECT_EQ(ran.err, "ovencraftworks: OVENCRAFT_PRINTER_TIMEOUT is '" + std::string(value) +
                           "', not a number of seconds from 0.1 to 86400 (see ovencraftworks "
                           "--help)\n");
    EXPECT_FALSE(fs::exists(folder_ / "paper.txt")) << value;
  }
}

// Through a spooler, as the print menu prints: one job of the printout, named
// as the print menu names it; a paused queue holds the job; a queue that
// refuses the job is a printer fault, and no job is printed.
TEST_F(Commands, PrintThroughCupsIsOneJobOfThePrintout) {
  kit::PrivateCupsd cupsd;
  std::string why_not = cupsd.start();
  if (why_not.empty()) why_not = cupsd.add_raw_queue("ovshelf");
  if (!why_not.empty()) GTEST_SKIP() << "the private cupsd does not run: " << why_not;
  const std::map<std::string, std::string> env = {{"OVENCRAFT_PRINTER", "cups:ovshelf"},
                                                  {"CUPS_SERVER", cupsd.server()}};
  const Ran ran = run({"print", "cookies"}, env);
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err,
            sent_line("COOKIES", catalogue::testing::printout_bytes(kCookies), "cups:ovshelf"));
  const std::vector<std::string> jobs = cupsd.received_jobs(1, 20s);
  ASSERT_EQ(jobs.size(), 1u) << cupsd.log_tail();
  EXPECT_EQ(jobs[0], catalogue::testing::printout_bytes(kCookies));
  EXPECT_EQ(cupsd.job_titles("ovshelf"), std::vector<std::string>{"Ovencraftworks: Cookies"});

  const Ran recipe = run({"print", "cakes/29"}, env);
  EXPECT_EQ(recipe.status, 0) << recipe.err;
  const std::vector<std::string> both = cupsd.received_jobs(2, 20s);
  ASSERT_EQ(both.size(), 2u) << cupsd.log_tail();
  EXPECT_EQ(both[1], printout_part(5, "CARROT CAKE"));
  EXPECT_EQ(cupsd.job_titles("ovshelf"),
            (std::vector<std::string>{"Ovencraftworks: Cookies", "Ovencraftworks: CARROT CAKE"}));

  // A paused queue takes the job and holds it, as it holds one from lp. (The
  // jobs before are let end first: paused while one prints, it is held too.)
  const std::vector<std::string> both_completed = {"completed", "completed"};
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (cupsd.job_states("ovshelf") != both_completed &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_EQ(cupsd.job_states("ovshelf"), both_completed) << cupsd.log_tail();
  ASSERT_EQ(cupsd.pause_queue("ovshelf"), "");
  const Ran held = run({"print", "-q", "muffins"}, env);
  EXPECT_EQ(held.status, 0) << held.err;
  EXPECT_EQ(held.out + held.err, "");
  EXPECT_EQ(cupsd.job_states("ovshelf"),
            (std::vector<std::string>{"completed", "completed", "pending"}));

  ASSERT_EQ(cupsd.reject_jobs("ovshelf"), "");
  const Ran refused = run({"print", "pies"}, env);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(lines_of(refused.err).size(), 1u) << refused.err;
  EXPECT_EQ(refused.err,
            "ovencraftworks: the CUPS queue \"ovshelf\" does not accept jobs (cupsaccept lets "
            "it)\n");
  EXPECT_EQ(cupsd.job_states("ovshelf"),
            (std::vector<std::string>{"completed", "completed", "pending"}));

  // A queue that is not there, and no destination at all: each says the way on.
  const Ran nosuch = run({"print", "pies"},
                         {{"OVENCRAFT_PRINTER", "cups:nosuch"}, {"CUPS_SERVER", cupsd.server()}});
  EXPECT_EQ(nosuch.status, 1);
  EXPECT_EQ(nosuch.err,
            "ovencraftworks: the CUPS queue \"nosuch\" does not exist (lpstat -p lists the "
            "queues)\n");
  const Ran no_default = run(
      {"print", "pies"},
      {{"OVENCRAFT_PRINTER", "cups"}, {"CUPS_SERVER", cupsd.server()}, {"HOME", folder_.string()}});
  EXPECT_EQ(no_default.status, 1);
  EXPECT_EQ(no_default.err,
            "ovencraftworks: no CUPS destination is set: set OVENCRAFT_PRINTER=cups:NAME, or "
            "=FILE to print into a file\n");
  cupsd.stop();
}

TEST_F(Commands, ExportGivesEveryRecipeAsJsonLdOrText) {
  const Ran ran = run({"export"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const auto all = nlohmann::json::parse(ran.out);
  ASSERT_EQ(all.size(), 92u);
  std::vector<std::string> names;
  for (const auto& recipe : all) names.push_back(recipe["name"]);
  EXPECT_EQ(names[0], "CHERRY BLINKS");
  EXPECT_EQ(names[91], "ODRA'S STRAWBERRY PIE");
  EXPECT_EQ(nlohmann::json::parse(run({"export", "--format=jsonld", "pies"}).out).size(), 5u);

  // The ingredient lists, checked by hand against the recipe files' marks, the
  // book's own units in their usual spelling.
  const std::map<std::string, std::vector<std::string>> ingredients = {
      {"PEANUT BLOSSOM",
       {"1/2 cup Butter,soft", "1/2 cup Peanut Butter", "1/2 cup Sugar", "1/2 cup Brown Sugar",
        "1 Egg", "1 tsp. Vanilla", "1 1/2 cups Flour", "1/2 tsp. Soda", "1/4 tsp. Salt",
        "24 Chocolate Kisses,unwrapped"}},
      {"MY SPICE CAKE",
       {"2 1/4 Cups Flour", "1 tsp. Baking Powder", "1 Cup Sugar", "3/4 tsp. Soda",
        "3/4 Cup Brown Sugar,packed", "1 tsp. Salt", "1 tsp. Cinnamon", "1/2 tsp. Cloves",
        "1/2 tsp. Nutmeg", "1/2 tsp. Allspice", "3/4 Cup Shortening", "1 Cup Buttermilk",
        "3 Eggs"}},
      {"CARROT CAKE",
       {"4 Eggs", "2 Cups Sugar", "1 1/4 Cups Oil", "2 Cups Flour", "2 tsp. Soda",
        "2 tsp. Cinnamon", "1 tsp. Salt", "3 Cups grated Carrots", "1/2 Cup chopped Nuts",
        "8 oz. Cream Cheese", "1/2 Cup Butter,softened", "1 lb. Powdered Sugar", "2 tsp. Vanilla"}},
      {"FILLED COOKIES",
       {"1/2 cup Sugar", "1 1/2 tsp. Flour", "1 cup Chopped Raisins", "6 tbsp. Water",
        "1/2 tsp. Lemon Juice", "1/2 cup Shortening", "1 cup Sugar", "1 Egg", "1/2 cup Milk",
        "1 tsp. Vanilla", "3 1/2 cups Flour", "2 tsp. Baking Powder", "1/2 tsp. Salt"}},
  };
  for (const auto& recipe : all) {
    const auto listed = ingredients.find(recipe["name"]);
    if (listed == ingredients.end()) continue;
    EXPECT_EQ(recipe["recipeIngredient"].get<std::vector<std::string>>(), listed->second)
        << listed->first;
  }
  EXPECT_EQ(all[36]["name"], "FILLED COOKIES");
  EXPECT_EQ(all[36]["recipeYield"], "36 cookies");
  EXPECT_FALSE(all[36]["recipeInstructions"].empty());

  const Ran text = run({"export", "--format=text", "cakes"});
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(
      text.out.find(printed_recipe(5, "CARROT CAKE") + "\n" + printed_recipe(5, "BLUEBERRY CAKE")),
      std::string::npos);
}

std::map<std::string, std::string> files_in(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = catalogue::testing::file_bytes(entry.path());
  }
  return files;
}

// Cooklang files, one a recipe, into a folder; a folder that is not there, or
// a file of the same name in it, refuses the whole export and writes nothing.
TEST_F(Commands, ExportWritesCooklangFilesWholeOrNotAtAll) {
  const fs::path cook = folder_ / "cook";
  fs::create_directory(cook);
  const Ran ran = run({"export", "--format=cooklang", "--to", "cook"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err, "wrote 92 files into cook/\n");
  const auto files = files_in(cook);
  ASSERT_EQ(files.size(), 92u);
  const std::string& filled = files.at("cookies-01-filled-cookies.cook");
  EXPECT_TRUE(filled.starts_with(">> title: FILLED COOKIES\n>> category: Cookies\n")) << filled;
  EXPECT_NE(filled.find("@Shortening{1/2%cup}"), std::string::npos) << filled;
  EXPECT_EQ((fs::status(cook / "pies-01-fruit-pies.cook").permissions() & fs::perms::others_read),
            fs::perms::others_read);

  // Again into the same folder: every file is there already.
  const Ran again = run({"export", "--format=cooklang", "pies", "--to=cook"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(lines_of(again.err).size(), 1u) << again.err;
  EXPECT_NE(again.err.find("--force"), std::string::npos) << again.err;
  EXPECT_EQ(files_in(cook), files);

  // One file of the category there, the user's own: nothing of the others is written.
  const fs::path mine = folder_ / "mine";
  fs::create_directory(mine);
  { std::ofstream(mine / "pies-03-banana-split-pie.cook") << "my own\n"; }
  { std::ofstream(mine / "notes.txt") << "my notes\n"; }
  const Ran refused = run({"export", "--format=cooklang", "pies", "--to", "mine"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "ovencraftworks: 'mine/pies-03-banana-split-pie.cook' is there already (--force "
            "replaces the export's files); nothing was written\n");
  const std::map<std::string, std::string> before = {{"notes.txt", "my notes\n"},
                                                     {"pies-03-banana-split-pie.cook", "my own\n"}};
  EXPECT_EQ(files_in(mine), before);

  // --force replaces the export's own files and leaves the rest alone.
  const Ran forced = run({"export", "--format=cooklang", "pies", "--to", "mine/", "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(forced.err, "wrote 5 files into mine/\n");
  std::map<std::string, std::string> pies;
  for (const auto& [name, text] : files) {
    if (name.starts_with("pies-")) pies[name] = text;
  }
  std::map<std::string, std::string> after = pies;
  after["notes.txt"] = "my notes\n";
  EXPECT_EQ(files_in(mine), after);
  const Ran quiet = run({"export", "-q", "--format=cooklang", "pies", "--to", "mine", "--force"});
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out + quiet.err, "");

  // A missing folder is made; a missing folder above it is not.
  const Ran made = run({"export", "--format=cooklang", "cakes", "--to", "new"});
  EXPECT_EQ(made.status, 0) << made.err;
  const auto cakes = std::count_if(files.begin(), files.end(), [](const auto& file) {
    return file.first.starts_with("cakes-");
  });
  EXPECT_EQ(files_in(folder_ / "new").size(), static_cast<std::size_t>(cakes));
  const Ran above = run({"export", "--format=cooklang", "cakes", "--to", "no/such"});
  EXPECT_EQ(above.status, 1);
  EXPECT_EQ(above.err,
            "ovencraftworks: cannot make the folder 'no/such': the folder above it does not "
            "exist\n");
  EXPECT_FALSE(fs::exists(folder_ / "no"));

  const std::string a_file = "cook/cookies-01-filled-cookies.cook";
  const Ran nowhere = run({"export", "--format=cooklang", "--to", a_file});
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_EQ(nowhere.out, "");
  EXPECT_EQ(nowhere.err, "ovencraftworks: cannot write into '" + a_file + "': not a folder\n");
}

// Recipes and categories, each word one name; one recipe's Cooklang needs no folder.
TEST_F(Commands, ExportTakesRecipesAsWellAsCategories) {
  const Ran text = run({"export", "--format=text", "cakes/29", "carrot cake", "pies"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out,
            run({"show", "cakes/29"}).out + "\n" + run({"export", "--format=text", "pies"}).out);
  const auto json = nlohmann::json::parse(run({"export", "cakes/29", "pie"}).out);
  EXPECT_EQ(json.size(), 6u) << json.dump().substr(0, 200);

  ASSERT_EQ(run({"export", "--format=cooklang", "cakes/29", "--to", "cook"}).status, 0);
  const Ran one = run({"export", "--format=cooklang", "carrot cake"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out, files_in(folder_ / "cook").at("cakes-29-carrot-cake.cook"));

  const Ran several = run({"export", "--format=cooklang", "carrot cake", "cakes/30"});
  EXPECT_EQ(several.status, 2);
  EXPECT_EQ(several.out, "");
  EXPECT_EQ(lines_of(several.err).size(), 1u) << several.err;
  EXPECT_NE(several.err.find("--to FOLDER"), std::string::npos) << several.err;

  const Ran none = run({"export", "breads"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err,
            "ovencraftworks: no category or recipe is called 'breads'; the categories are "
            "snacks, fudge, muffins, cookies, cakes, pies\n");

  // With an own recipe, mine is one of the categories, and its recipes are names too.
  {
    std::ofstream(folder_ / "scones.json")
        << R"({"@context": "https://schema.org", "@type": "Recipe", "name": "Oat Scones",
              "recipeIngredient": ["2 cups oats"], "recipeInstructions": "Mix and bake."})";
  }
  ASSERT_EQ(run({"import", "scones.json"}).status, 0);
  const auto mixed =
      nlohmann::json::parse(run({"export", "cakes/29", "carrot cake", "mine/1"}).out);
  ASSERT_EQ(mixed.size(), 2u);
  EXPECT_EQ(mixed[1]["name"], "Oat Scones");  // as it came
  const Ran own = run({"export", "--format=cooklang", "mine/1"});
  EXPECT_EQ(own.status, 0) << own.err;
  EXPECT_TRUE(own.out.starts_with(">> title: OAT SCONES\n")) << own.out;
  EXPECT_EQ(run({"export", "breads"}).err,
            "ovencraftworks: no category or recipe is called 'breads'; the categories are "
            "snacks, fudge, muffins, cookies, cakes, pies, mine\n");
}

TEST_F(Commands, RefusalsAndTheirExitStatuses) {
  struct Case {
    std::vector<std::string> words;
    int status;
  };
  const Case cases[] = {
      {{"show", "frosted delight"}, 2},
      {{"show", "rhubarb pie"}, 1},
      {{"show", "cakes/33"}, 1},
      {{"show"}, 2},
      {{"list", "bread"}, 1},
      {{"list", "cakes", "pies"}, 2},
      {{"print"}, 2},
      {{"print", "7"}, 1},
      {{"print", "frosted", "delight"}, 2},
      {{"search"}, 2},
      {{"search", "&"}, 2},
      {{"export", "--format=xml"}, 2},
      {{"export", "--colour"}, 2},
      {{"export", "--format"}, 2},
      {{"export", "--format=cooklang"}, 2},  // no folder for its files
      {{"export", "--to", "."}, 2},          // a folder, but JSON-LD is one stream
      {{"export", "--format=cooklang", "--to"}, 2},
      {{"export", "--format=html", "cakes"}, 2},  // no folder for its pages
      {{"export", "--format=html", "rhubarb pie", "--to", "."}, 1},
      {{"export", "--format=html", "c", "--to", "."}, 2},  // several recipes start with it
      {{"search", "--all"}, 2},
      {{"show", "-x", "carrot cake"}, 2},
      {{"show", "--", "-x"}, 1},
      {{"help", "bake"}, 2},
      {{"bake"}, 2},
      {{"bake\x1b[2J"}, 2},
  };
  for (const Case& c : cases) {
    const Ran ran = run(c.words);
    const std::string shown = c.words[0] + (c.words.size() > 1 ? " " + c.words[1] : "");
    EXPECT_EQ(ran.status, c.status) << shown;
    EXPECT_EQ(ran.out, "") << shown;
    const auto lines = lines_of(ran.err);
    ASSERT_EQ(lines.size(), 1u) << shown << ": " << ran.err;
    EXPECT_TRUE(lines[0].starts_with("ovencraftworks: ")) << lines[0];
    EXPECT_EQ(ran.err.find('\x1b'), std::string::npos) << shown;
  }
  EXPECT_EQ(run({"show", "frosted delight"}).err,
            "ovencraftworks: 'frosted delight' names 2 recipes: cookies/19, cakes/24\n");
  // A search that finds nothing says nothing, as grep does.
  const Ran nothing = run({"search", "rhubarb"});
  EXPECT_EQ(nothing.status, 1);
  EXPECT_EQ(nothing.out + nothing.err, "");
}

// Started with no terminal, the suite refuses in the launcher's name.
TEST_F(Commands, TheSuiteWithoutATerminalRefusesInTheLaunchersName) {
  const Ran ran = run({});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err,
            "ovencraftworks: needs a terminal: standard input and output must be a terminal, and "
            "here they are not\n");
}

// "--" ends the options, and options stand anywhere among the words.
TEST_F(Commands, OptionsStandAnywhereAndDoubleDashEndsThem) {
  const Ran before = run({"--", "search", "--ingredients", "kisses"});
  EXPECT_EQ(before.status, 0) << before.err;
  EXPECT_EQ(run({"search", "kisses", "--ingredients"}).out, before.out);
  EXPECT_EQ(run({"export", "pies", "--format", "text", "--"}).out,
            run({"export", "--format=text", "pies"}).out);
  EXPECT_EQ(run({"show", "--", "carrot cake"}).out, printed_recipe(5, "CARROT CAKE"));
}

TEST_F(Commands, AReaderThatStopsEarlyEndsTheCommandQuietly) {
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  ASSERT_GE(::fcntl(out[0], F_SETPIPE_SZ, 4096), 4096);  // far less than the export
  const pid_t child = start_export(out[1]);
  char first[16];
  ASSERT_EQ(::read(out[0], first, sizeof first), static_cast<ssize_t>(sizeof first));
  ::close(out[0]);  // as `| head -c 16` does
  const int status = exit_status(child);
  EXPECT_EQ(status, 128 + SIGPIPE);
  EXPECT_EQ(err(), "");
}

// Another program may leave the pipe's shared description non-blocking: the
// output waits for room while the reader is slow, and none of it is lost.
TEST_F(Commands, ANonBlockingPipeWithASlowReaderGetsAllOfTheOutput) {
  const std::string whole = run({"export"}).out;
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  ASSERT_GT(whole.size(), static_cast<std::size_t>(::fcntl(out[0], F_GETPIPE_SZ)));
  ASSERT_EQ(::fcntl(out[1], F_SETFL, O_NONBLOCK), 0);
  const pid_t child = start_export(out[1]);
  std::this_thread::sleep_for(200ms);  // the pipe is full long before
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
    got.append(buffer, static_cast<std::size_t>(n));
    std::this_thread::sleep_for(1ms);
  }
  ::close(out[0]);
  EXPECT_EQ(exit_status(child), 0);
  EXPECT_EQ(err(), "");
  EXPECT_EQ(got.size(), whole.size());
  EXPECT_TRUE(got == whole);
}

// Past `ulimit -f` the output stops where the limit is, with one line of ours
// instead of SIGXFSZ.
TEST_F(Commands, OutputPastTheFileSizeLimitIsOneLineAndStatusOne) {
  const std::string whole = run({"export"}).out;
  constexpr rlim_t limit = 10'000;
  const fs::path out = folder_ / "recipes.json";
  const pid_t child =
      start_export(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), limit);
  EXPECT_EQ(exit_status(child), 1);
  EXPECT_EQ(err(), "ovencraftworks: cannot write the output: File too large\n");
  EXPECT_TRUE(catalogue::testing::file_bytes(out) == whole.substr(0, limit));
}

}  // namespace
