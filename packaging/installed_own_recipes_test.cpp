// The user's own recipes through the installed launcher: import from JSON-LD
// files and web pages, the collection "mine" in list, show, search, print and
// export, remove, the book exported and imported back, bad input and a
// damaged own file changing nothing, and imports at once taking turns.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "testing/launcher_run.h"
#include "testing/printout_test_support.h"

namespace {

namespace fs = std::filesystem;
using catalogue::testing::file_bytes;
using installed::lines_of;
using installed::Ran;

class OwnRecipes : public installed::LauncherTest {
 protected:
  fs::path own_file() const { return folder_ / "data" / "ovencraftworks" / "my-recipes.txt"; }

  fs::path written(const std::string& name, const std::string& contents) {
    std::ofstream(folder_ / name, std::ios::binary) << contents;
    return folder_ / name;
  }
};

const char* const kTwoRecipes = R"([
  {"@context": "https://schema.org", "@type": "Recipe", "name": "Aunt May's Cr\u00e8me Scones",
   "recipeYield": 8,
   "recipeIngredient": ["2\u00bd cups flour", "1 tbsp. baking powder", "\u00bd tsp salt",
                        "\u00be cup cream"],
   "recipeInstructions": "Heat the oven to 425\u00b0F.\nStir everything together, pat into a round an inch thick, cut into eight wedges and set them on a greased sheet.\nBake 15 min."},
  {"@context": "https://schema.org", "@type": "Recipe", "name": "Lemon Curd",
   "recipeIngredient": ["3 lemons", "1 cup sugar", "3 eggs"],
   "recipeInstructions": [{"@type": "HowToStep", "text": "Cook gently, stirring."}]}
])";

const char* const kScones =
    "AUNT MAY'S CREME SCONES\n"
    "***********************\n"
    "2 1/2 cups flour\n"
    "1 tblsp. baking powder\n"
    "1/2 tesp. salt\n"
    "3/4 cup cream\n"
    "\n"
    "Heat the oven to 425 degrees F.\n"
    "Stir everything together, pat into a round an inch thick, cut into eight\n"
    "wedges and set them on a greased sheet.\n"
    "Bake 15 min.\n"
    "Makes 8.\n";

TEST_F(OwnRecipes, ImportedRecipesAreMineInEveryCommand) {
  const fs::path file = written("two.json", kTwoRecipes);
  const Ran imported = run({"import", file.string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, "mine/1      AUNT MAY'S CREME SCONES\nmine/2      LEMON CURD\n");
  EXPECT_EQ((fs::status(own_file().parent_path()).permissions() & fs::perms::all),
            fs::perms::owner_all);

  EXPECT_EQ(lines_of(run({"list"}).out).back(), "7  mine     My Recipes             2 recipes");
  EXPECT_EQ(run({"list", "mine"}).out, " 1) AUNT MAY'S CREME SCONES\n 2) LEMON CURD\n");
  for (const char* name : {"mine/1", "7/1", "aunt may", "AUNT MAY'S CREME SCONES"}) {
    const Ran shown = run({"show", name});
    EXPECT_EQ(shown.status, 0) << name << ": " << shown.err;
    EXPECT_EQ(shown.out, kScones) << name;
  }
  EXPECT_EQ(run({"search", "scones"}).out,
            "mine/1      AUNT MAY'S CREME SCONES: AUNT MAY'S CREME SCONES\n");
  // After the book's recipes that hold the words' stems ("Lemon Juice", "Marshmallow Creme").
  EXPECT_EQ(lines_of(run({"search", "--ingredients", "lemons"}).out).back(),
            "mine/2      LEMON CURD: 3 lemons");
  EXPECT_EQ(lines_of(run({"search", "crème"}).out).back(),
            "mine/1      AUNT MAY'S CREME SCONES: AUNT MAY'S CREME SCONES");

  const auto exported = nlohmann::json::parse(run({"export", "mine"}).out);
  ASSERT_EQ(exported.size(), 2u);
  EXPECT_EQ(exported[1]["name"], "LEMON CURD");
  EXPECT_EQ(exported[1]["recipeCategory"], "My Recipes");
  EXPECT_EQ(exported[1]["recipeIngredient"], nlohmann::json({"3 lemons", "1 cup sugar", "3 eggs"}));
  EXPECT_EQ(nlohmann::json::parse(run({"export"}).out).size(), 94u);
  fs::create_directory(folder_ / "cook");
  EXPECT_EQ(run({"export", "--format=cooklang", "mine", "--to", "cook"}).status, 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "cook"), {}), 2);
  // Scaled as the book's recipes are, the eggs whole.
  EXPECT_NE(run({"show", "mine/2", "--scale", "1/2"})
                .out.find("\n1 1/2 lemons\n1/2 cup sugar\n"
                          "2 eggs (1 1/2: beat the last and use 1 1/2 tblsp.)\n"),
            std::string::npos);
  // On one shopping list with the book's.
  const Ran shop = run({"shop", "mine/2*2", "cakes/29"});
  EXPECT_EQ(shop.status, 0) << shop.err;
  EXPECT_NE(shop.out.find("\n10 eggs  (for mine/2*2, cakes/29)\n"), std::string::npos) << shop.out;

  ASSERT_EQ(run({"print", "mine"}).status, 0);
  const std::string paper = file_bytes(folder_ / "paper.txt");
  EXPECT_TRUE(paper.starts_with(std::string(34, ' ') + "MY RECIPES\r\n" + std::string(34, ' ') +
                                "**********\r\n\r\n\r\n\r\nAUNT MAY'S CREME SCONES\r\n"))
      << paper;

  // One of them alone, as it stands in the collection's printout.
  ASSERT_EQ(run({"print", "mine/2"}).status, 0);
  EXPECT_TRUE(file_bytes(folder_ / "paper.txt")
                  .ends_with(paper + "LEMON CURD\r\n**********\r\n3 lemons\r\n1 cup "
                                     "sugar\r\n3 eggs\r\n\r\nCook gently, stirring.\r\n"))
      << file_bytes(folder_ / "paper.txt");

  const Ran removed = run({"remove", "mine/1"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(run({"list", "mine"}).out, " 1) LEMON CURD\n");
  EXPECT_EQ(run({"show", "mine/2"}).status, 1);
}

// The web page a browser saves, its recipe in a script of JSON-LD among others.
// Fractions over large primes add up to more than 64 bits can hold exactly:
// the list is still right, and nothing aborts.
TEST_F(OwnRecipes, FineFractionsAddUpOnAShoppingList) {
  const fs::path file = written("fine.json", R"({"@context":"https://schema.org","@type":"Recipe",
    "name":"Fine Flour","recipeInstructions":"Mix.","recipeIngredient":["1/999983 cup Flour",
    "1/999979 cup Flour","1/999961 cup Flour","1/999959 cup Flour","1/997 cup Sugar",
    "1/991 cup Sugar","1/983 cup Sugar","1/977 cup Sugar","1/971 cup Sugar","1/967 cup Sugar",
    "1/953 cup Sugar"]})");
  ASSERT_EQ(run({"import", file.string()}).status, 0);
  const Ran shop = run({"shop", "mine/1", "mine/1*12"});
  EXPECT_EQ(shop.status, 0) << shop.err;
  EXPECT_EQ(shop.err, "");
  // 7 of about 1/970 cup, 13 times over: 4 1/2 teaspoons.
  EXPECT_NE(shop.out.find("1 1/2 tblsp. Sugar"), std::string::npos) << shop.out;
}

TEST_F(OwnRecipes, ASavedWebPageIsImported) {
  const std::string page =
      "<!DOCTYPE html>\n<html><head><title>Scones</title>\n"
      "<script>var x = '<script type=\"application/ld+json\">';</script>\n"
      "<script type=\"application/ld+json\">{\"@context\":\"https://schema.org\",\"@graph\":["
      "{\"@type\":\"WebSite\",\"name\":\"Baking\"},"
      "{\"@type\":\"Recipe\",\"name\":\"Drop Scones &amp; Jam\",\"recipeIngredient\":[\"1 egg\"],"
      "\"recipeInstructions\":[{\"@type\":\"HowToSection\",\"name\":\"Batter\","
      "\"itemListElement\":[{\"@type\":\"HowToStep\",\"text\":\"<p>Beat the egg.</p>\"}]}]}]}"
      "</script></head><body><h1>Scones</h1></body></html>\n";
  const Ran imported = run({"import", written("scones.html", page).string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(run({"show", "mine/1"}).out,
            "DROP SCONES & JAM\n*****************\n1 egg\n\nBatter\nBeat the egg.\n");
}

// The export's texts with the book's unit words, as the import writes them.
std::string book_spelling(std::string text) {
  for (const auto& [from, to] : {std::pair{"tsp.", "tesp."}, std::pair{"tbsp.", "tblsp."}}) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
      if (at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]))) {
        text.replace(at, std::string_view(from).size(), to);
      }
    }
  }
  return text;
}

// The instructions' texts, steps and sections' steps alike.
void add_steps(const nlohmann::json& item, std::vector<std::string>& steps) {
  if (item.is_string()) steps.push_back(item);
  if (item.is_array()) {
    for (const auto& each : item) add_steps(each, steps);
  }
  if (item.is_object() && item.contains("itemListElement"))
    add_steps(item["itemListElement"], steps);
  if (item.is_object() && item.contains("text")) steps.push_back(item["text"]);
}

std::string as_one_line(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

TEST_F(OwnRecipes, TheBookExportedAndImportedBackShowsEveryRecipe) {
  const Ran exported = run({"export"});
  ASSERT_EQ(exported.status, 0);
  const auto book = nlohmann::json::parse(exported.out);
  const Ran imported = run({"import", written("book.json", exported.out).string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  ASSERT_EQ(lines_of(imported.out).size(), book.size());
  for (std::size_t i = 0; i < book.size(); ++i) {
    const std::string name = "mine/" + std::to_string(i + 1);
    const std::string shown = run({"show", name}).out;
    const std::string title = book[i]["name"];
    EXPECT_TRUE(shown.starts_with(title + "\n" + std::string(title.size(), '*') + "\n")) << shown;
    for (const std::string ingredient : book[i]["recipeIngredient"]) {
      EXPECT_NE(shown.find("\n" + book_spelling(ingredient) + "\n"), std::string::npos)
          << title << ": " << ingredient << "\n"
          << shown;
    }
    std::vector<std::string> steps;
    add_steps(book[i]["recipeInstructions"], steps);
    for (const std::string& step : steps) {
      EXPECT_NE(as_one_line(shown).find(book_spelling(step)), std::string::npos)
          << title << ": " << step << "\n"
          << shown;
    }
  }
}

TEST_F(OwnRecipes, BadInputIsOneLineAndChangesNothing) {
  ASSERT_EQ(run({"import", written("one.json", kTwoRecipes).string()}).status, 0);
  const std::string before = file_bytes(own_file());
  struct Case {
    std::string name, contents, says;
  };
  const Case cases[] = {
      {"notes.txt", "Grandma's scones: flour, cream.", "is damaged JSON at line 1, column 1"},
      {"cut.json", std::string(kTwoRecipes).substr(0, 200), "is damaged JSON at line"},
      {"person.json", R"({"@type": "Person", "name": "May"})", "holds no schema.org Recipe"},
      {"page.html", "<html><body>Scones</body></html>", "is a web page with no JSON-LD script"},
      {"nameless.json", R"({"@type": "Recipe", "recipeIngredient": ["1 egg"]})",
       "a Recipe has no name"},
  };
  for (const Case& c : cases) {
    const fs::path bad = written(c.name, c.contents);
    // A good file beside it is not imported either.
    for (const auto& files :
         {std::vector{bad.string()}, std::vector{(folder_ / "one.json").string(), bad.string()}}) {
      std::vector<std::string> words = {"import"};
      words.insert(words.end(), files.begin(), files.end());
      const Ran ran = run(words);
      EXPECT_EQ(ran.status, 1) << c.name;
      EXPECT_EQ(ran.out, "") << c.name;
      EXPECT_TRUE(ran.err.starts_with("ovencraftworks: '" + bad.string() + "': " + c.says))
          << ran.err;
      EXPECT_EQ(lines_of(ran.err).size(), 1u) << ran.err;
      EXPECT_EQ(file_bytes(own_file()), before) << c.name;
    }
  }
  const Ran missing = run({"import", "no-such.json"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "ovencraftworks: 'no-such.json' cannot be read: No such file or directory\n");
  struct Refusal {
    std::vector<std::string> words;
    int status;
  };
  const Refusal refusals[] = {{{"import"}, 2},           {{"import", "--all"}, 2},
                              {{"remove"}, 2},           {{"remove", "cakes/1"}, 2},
                              {{"remove", "mine/3"}, 1}, {{"remove", "mine/1", "mine/2"}, 2},
                              {{"show", "mine/3"}, 1}};
  for (const Refusal& r : refusals) {
    const Ran ran = run(r.words);
    EXPECT_EQ(ran.status, r.status) << r.words.back();
    EXPECT_EQ(lines_of(ran.err).size(), 1u) << ran.err;
    EXPECT_EQ(file_bytes(own_file()), before);
  }
}

TEST_F(OwnRecipes, ADamagedOwnFileIsReportedAndNeverWrittenOver) {
  ASSERT_EQ(run({"import", written("one.json", kTwoRecipes).string()}).status, 0);
  std::string damaged = file_bytes(own_file());
  damaged += "|Strain the lemons " + std::string(80, 'x') + "\n";
  const int line = static_cast<int>(std::count(damaged.begin(), damaged.end(), '\n'));
  std::ofstream(own_file(), std::ios::binary) << damaged;
  const std::string says = "ovencraftworks: " + own_file().string() + ":" + std::to_string(line) +
                           ": category 7, recipe 2 (LEMON CURD): the line is longer than 76 "
                           "characters\n";
  // Every change reads the whole file, and so does a command that reads the
  // broken recipe, or a search its broken line; the book's recipes need none of it.
  for (const auto& words : {std::vector<std::string>{"import", (folder_ / "one.json").string()},
                            {"remove", "mine/1"},
                            {"show", "mine/2"},
                            {"search", "lemons"},
                            {"export", "mine"}}) {
    const Ran ran = run(words);
    EXPECT_EQ(ran.status, 1) << words[0];
    EXPECT_EQ(ran.err, says);
    EXPECT_EQ(file_bytes(own_file()), damaged);
  }
  EXPECT_EQ(run({"show", "cakes/29"}).status, 0);
}

// A search reads, of the recipes it may find, the titles and the lines that
// hold its words' starts (their ingredient marks too when it searches the
// ingredients): the other lines and marks are left to the commands that read
// them. A line the text alone cannot tell (a category's setting among a
// recipe's lines, which the reader takes) has the whole file read.
TEST_F(OwnRecipes, ASearchReadsTheLinesItLooksAt) {
  ASSERT_EQ(run({"import", written("two.json", kTwoRecipes).string()}).status, 0);
  const std::string file = file_bytes(own_file());
  const auto edited = [&](std::string_view after, std::string_view added) {
    std::string text = file;
    text.insert(text.find(after) + after.size(), added);
    std::ofstream(own_file(), std::ios::binary) << text;
  };
  edited("recipe 1: AUNT MAY'S CREME SCONES\n", "category 7: MY SCONES\n");
  EXPECT_EQ(run({"search", "scones"}).out,
            "mine/1      AUNT MAY'S CREME SCONES: AUNT MAY'S CREME SCONES\n");
  EXPECT_EQ(lines_of(run({"search", "lemons"}).out).back(), "mine/2      LEMON CURD: 3 lemons");

  // "lemons" looks at the lines that hold "lemon" too, as its stem finds them.
  edited("recipe 2: LEMON CURD\n", "+99|1 cup lemon juice\n|" + std::string(80, 'x') + "\n");
  EXPECT_EQ(run({"search", "curd", "juice"}).out, "mine/2      LEMON CURD: 1 cup lemon juice\n");
  EXPECT_EQ(lines_of(run({"search", "--ingredients", "sugar"}).out).back(),
            "mine/2      LEMON CURD: 1 cup sugar");
  for (const std::vector<std::string>& words : {std::vector<std::string>{"show", "mine/2"},
                                                {"shop", "mine/2"},
                                                {"search", "--ingredients", "juice"},
                                                {"search", "--ingredients", "lemons"}}) {
    const Ran ran = run(words);
    EXPECT_EQ(ran.status, 1) << words.back();
    EXPECT_EQ(ran.out, "") << words.back();
    EXPECT_NE(ran.err.find("recipe 2 (LEMON CURD): column 99 of the ingredient mark"),
              std::string::npos)
        << ran.err;
  }
}

TEST_F(OwnRecipes, TheOwnFileIsInTheUsersDataFolder) {
  const fs::path file = written("two.json", kTwoRecipes);
  // An empty or relative XDG_DATA_HOME is passed over for HOME's.
  for (const char* xdg : {"", "data"}) {
    const Ran ran =
        run({"import", file.string()}, {{"XDG_DATA_HOME", xdg}, {"HOME", folder_.string()}});
    EXPECT_EQ(ran.status, 0) << ran.err;
  }
  EXPECT_EQ(lines_of(file_bytes(folder_ / ".local/share/ovencraftworks/my-recipes.txt"))[3],
            "category 7: MY RECIPES");
  EXPECT_FALSE(fs::exists(folder_ / "data"));
  const Ran homeless = run({"import", file.string()}, {{"XDG_DATA_HOME", ""}, {"HOME", ""}});
  EXPECT_EQ(homeless.status, 1);
  EXPECT_EQ(lines_of(homeless.err).size(), 1u) << homeless.err;
  // The book needs no home.
  EXPECT_EQ(run({"show", "cakes/29"}, {{"XDG_DATA_HOME", ""}, {"HOME", ""}}).status, 0);
}

// `ovencraftworks import FILE` started and left running; its output to /dev/null.
pid_t start_import(const fs::path& folder, const fs::path& file) {
  const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t child = ::fork();
  if (child == 0) installed::exec_launcher({"import", file.string()}, folder, {}, nothing, nothing);
  ::close(nothing);
  return child;
}

std::string recipe_numbered(int n) {
  return R"({"@type":"Recipe","name":"Batch )" + std::to_string(n) +
         R"(","recipeIngredient":["1 cup flour"],"recipeInstructions":"Bake."})";
}

TEST_F(OwnRecipes, ImportsAtOnceAllLand) {
  constexpr int kImports = 12;
  std::vector<pid_t> imports;
  for (int n = 1; n <= kImports; ++n) {
    imports.push_back(
        start_import(folder_, written(std::to_string(n) + ".json", recipe_numbered(n))));
  }
  for (pid_t child : imports) EXPECT_EQ(installed::exit_status(child), 0);
  const std::vector<std::string> listed = lines_of(run({"list", "mine"}).out);
  EXPECT_EQ(listed.size(), static_cast<std::size_t>(kImports));
  for (int n = 1; n <= kImports; ++n) {
    EXPECT_NE(std::find_if(listed.begin(), listed.end(),
                           [&](const std::string& line) {
                             return line.ends_with(") BATCH " + std::to_string(n));
                           }),
              listed.end())
        << n;
  }
  const auto files = std::distance(fs::directory_iterator(own_file().parent_path()), {});
  EXPECT_EQ(files, 2) << "the own file and its lock, and no file left behind";
}

TEST_F(OwnRecipes, AnImportWaitsForTheLock) {
  ASSERT_EQ(run({"import", written("0.json", recipe_numbered(0)).string()}).status, 0);
  const std::string before = file_bytes(own_file());
  const int lock =
      ::open((own_file().parent_path() / "my-recipes.lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  const pid_t child = start_import(folder_, written("1.json", recipe_numbered(1)));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the import did not wait for the lock";
  EXPECT_EQ(file_bytes(own_file()), before);
  ::close(lock);
  EXPECT_EQ(installed::exit_status(child), 0);
  EXPECT_EQ(run({"list", "mine"}).out, " 1) BATCH 0\n 2) BATCH 1\n");
}

}  // namespace
