// The user's own recipes through the installed launcher: import from JSON-LD
// files and web pages, the collection "mine" in list, show, search, print and
// export, remove, numbers that stay, duplicates, the book exported and
// imported back, the own file of the release before moved in, bad input and a
// store that cannot be read or written changing nothing, and changes at once
// or cut short landing whole or not at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "testing/launcher_run.h"
#include "testing/printout_test_support.h"
#include "testing/pty_session.h"

namespace {

namespace fs = std::filesystem;
using catalogue::testing::file_bytes;
using installed::lines_of;
using installed::Ran;

// Fixture for the tests below: run() from the base class starts the launcher, and these helpers
// name where its store lies under folder_ and lay input files beside it. A test that does not go
// through run(), such as the edit or the full-disk one, has to point XDG_DATA_HOME at folder_ /
// "data" itself, or own_file() would name a file that its launcher does not use.
class OwnRecipes : public installed::LauncherTest {
 protected:
  fs::path own_folder() const { return folder_ / "data" / "ovencraftworks"; }
  // The SQLite store. Many tests read its bytes before and after a command and compare them, which
  // is a stricter proof of "nothing changed" than listing the recipes would be.
  fs::path own_file() const { return own_folder() / "recipes.sqlite3"; }

  // The stream is a temporary, so it is flushed and closed at the end of its statement, before the
  // path is returned and a command can read the file. Binary mode keeps the bytes as given, and a
  // second call with the same name replaces the contents.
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

// What the first recipe turns into: the title in capitals without its accent, a row of stars as
// long as the title (23), fractions and the degree sign spelled in ASCII, the book's unit words,
// and the yield as a last line. The long step breaks after "eight" at 72 characters, since "
// wedges" would make it 79.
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
  // The mask with perms::all drops the set-id and sticky bits, so the check is on the nine
  // permission bits alone: the folder the import made is open to its owner and to nobody else.
  EXPECT_EQ((fs::status(own_file().parent_path()).permissions() & fs::perms::all),
            fs::perms::owner_all);

  EXPECT_EQ(lines_of(run({"list"}).out).back(), "7  mine     My Recipes             2 recipes");
  EXPECT_EQ(run({"list", "mine"}).out, " 1) AUNT MAY'S CREME SCONES\n 2) LEMON CURD\n");
  // Four ways to name one recipe: the collection's word and number, the collection's number in the
  // list and the recipe's, the start of a title in small letters, and the whole title. Each has to
  // print the same text.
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
  // The accent is dropped from the word searched for just as it was from the title, so "crème"
  // finds CREME. The last line is taken because matches from the book may stand before it.
  EXPECT_EQ(lines_of(run({"search", "crème"}).out).back(),
            "mine/1      AUNT MAY'S CREME SCONES: AUNT MAY'S CREME SCONES");

  const auto exported = nlohmann::json::parse(run({"export", "mine"}).out);
  ASSERT_EQ(exported.size(), 2u);
  EXPECT_EQ(exported[1]["name"], "Lemon Curd");  // as it came
  // A braced list of plain strings becomes a JSON array here, so this compares the three
  // ingredients in their order and in the spelling of the input, not in the one that show prints.
  EXPECT_EQ(exported[1]["recipeIngredient"], nlohmann::json({"3 lemons", "1 cup sugar", "3 eggs"}));
  EXPECT_EQ(nlohmann::json::parse(run({"export"}).out).size(), 94u);
  fs::create_directory(folder_ / "cook");
  EXPECT_EQ(run({"export", "--format=cooklang", "mine", "--to", "cook"}).status, 0);
  // The default-made iterator is the end of a directory, so the distance counts its entries: one
  // Cooklang file for each of the two recipes.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "cook"), {}), 2);
  // Scaled as the book's recipes are, the eggs whole.
  EXPECT_NE(run({"show", "mine/2", "--scale", "1/2"})
                .out.find("\n1 1/2 lemons\n1/2 cup sugar\n"
                          "2 eggs (1 1/2: beat the last and use 1 1/2 tblsp.)\n"),
            std::string::npos);
  // On one shopping list with the book's.
  const Ran shop = run({"shop", "mine/2*2", "cakes/29"});
  EXPECT_EQ(shop.status, 0) << shop.err;
  // Lemon Curd has 3 eggs, doubled by *2 to 6; the other 4 come from cakes/29. The two are added
  // into one line that names both sources, the factor included.
  EXPECT_NE(shop.out.find("\n10 eggs  (for mine/2*2, cakes/29)\n"), std::string::npos) << shop.out;

  ASSERT_EQ(run({"print", "mine"}).status, 0);
  // Kept for the next print: the printer's file grows with each job, so this text has to be found
  // again in front of what the second job adds.
  const std::string paper = file_bytes(folder_ / "paper.txt");
  // The 34 blanks put the heading at column 35, and lines on paper end in carriage return and line
  // feed, unlike those of show.
  EXPECT_TRUE(paper.starts_with(std::string(34, ' ') + "MY RECIPES\r\n" + std::string(34, ' ') +
                                "**********\r\n\r\n\r\n\r\nAUNT MAY'S CREME SCONES\r\n"))
      << paper;

  // One of them alone, as it stands in the collection's printout.
  ASSERT_EQ(run({"print", "mine/2"}).status, 0);
  // The whole first job followed at once by the second. A recipe printed alone comes without the
  // MY RECIPES heading, and this would fail too if the second job had replaced the first or put
  // anything between them.
  EXPECT_TRUE(file_bytes(folder_ / "paper.txt")
                  .ends_with(paper + "LEMON CURD\r\n**********\r\n3 lemons\r\n1 cup "
                                     "sugar\r\n3 eggs\r\n\r\nCook gently, stirring.\r\n"))
      << file_bytes(folder_ / "paper.txt");

  // Taken out, the other keeps its number, and the number is not given again.
  const Ran removed = run({"remove", "mine/1"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(removed.out, "removed mine/1 AUNT MAY'S CREME SCONES\n");
  EXPECT_EQ(run({"list", "mine"}).out, " 2) LEMON CURD\n");
  EXPECT_EQ(run({"show", "mine/2"}).status, 0);
  // Removing the same number twice is an error and not a silent success: status 1, nothing on
  // standard output, and one line that says where to look.
  const Ran again = run({"remove", "mine/1"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(again.err,
            "ovencraftworks: there is no recipe mine/1 (see ovencraftworks list mine)\n");
  // The file still holds both recipes, but only the removed one is new to the store. It gets 3
  // although 1 is free, so a number that a user wrote down cannot come to mean another recipe. The
  // duplicate is told on standard error and does not fail the command.
  const Ran back = run({"import", file.string()});
  EXPECT_EQ(back.out, "mine/3      AUNT MAY'S CREME SCONES\n");
  EXPECT_EQ(back.err,
            "ovencraftworks: mine/2 LEMON CURD is there already (import --again keeps it twice)\n");
}

// The web page a browser saves, its recipe in a script of JSON-LD among others.
// Fractions over large primes add up to more than 64 bits can hold exactly:
// the list is still right, and nothing aborts.
TEST_F(OwnRecipes, FineFractionsAddUpOnAShoppingList) {
  // Added exactly, the four flour fractions need a common denominator of about 10^24 and the seven
  // sugar ones of about 8 * 10^20, while 64 bits end near 1.8 * 10^19. Either sum overflows if it
  // is done in plain 64-bit fractions.
  const fs::path file = written("fine.json", R"({"@context":"https://schema.org","@type":"Recipe",
    "name":"Fine Flour","recipeInstructions":"Mix.","recipeIngredient":["1/999983 cup Flour",
    "1/999979 cup Flour","1/999961 cup Flour","1/999959 cup Flour","1/997 cup Sugar",
    "1/991 cup Sugar","1/983 cup Sugar","1/977 cup Sugar","1/971 cup Sugar","1/967 cup Sugar",
    "1/953 cup Sugar"]})");
  ASSERT_EQ(run({"import", file.string()}).status, 0);
  // Once plus twelve times makes 13 portions. For the sugar, 13 * 7 / 970 is about 0.094 cup, and
  // at 16 tablespoons to the cup that is the 1 1/2 looked for below.
  const Ran shop = run({"shop", "mine/1", "mine/1*12"});
  EXPECT_EQ(shop.status, 0) << shop.err;
  EXPECT_EQ(shop.err, "");
  // 7 of about 1/970 cup, 13 times over: 4 1/2 teaspoons.
  EXPECT_NE(shop.out.find("1 1/2 tblsp. Sugar"), std::string::npos) << shop.out;
}

TEST_F(OwnRecipes, ASavedWebPageIsImported) {
  // The first script holds the opening tag of a JSON-LD script inside a JavaScript string, so a
  // plain search for that tag would start reading in the wrong place. In the real one the Recipe
  // sits in an @graph behind a WebSite that has to be passed over, and its texts carry an HTML
  // entity and tags.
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
  // &amp; has become &, the paragraph tags are gone, and the section's name stands as a line of
  // its own above its step. Without a yield there is no "Makes" line.
  EXPECT_EQ(run({"show", "mine/1"}).out,
            "DROP SCONES & JAM\n*****************\n1 egg\n\nBatter\nBeat the egg.\n");
}

// The export's texts with the book's unit words, as the import writes them.
std::string book_spelling(std::string text) {
  // A unit is changed only where no letter stands right before it, so "1 tsp. salt" becomes "1
  // tesp. salt" while the same letters at the end of a longer word stay. Neither new spelling
  // contains a text searched for, so going on from at + 1 cannot match a replacement again.
  for (const auto& [from, to] : {std::pair{"tsp.", "tesp."}, std::pair{"tbsp.", "tblsp."}}) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
      // The test for 0 comes first because text[at - 1] would lie outside the string there. The
      // cast is needed since isalpha is undefined for a negative char, which a byte of UTF-8 can
      // be.
      if (at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]))) {
        text.replace(at, std::string_view(from).size(), to);
      }
    }
  }
  return text;
}

// The instructions' texts, steps and sections' steps alike.
void add_steps(const nlohmann::json& item, std::vector<std::string>& steps) {
  // Walks the forms that instructions take and appends their texts in document order: a string is
  // itself a step, an array is walked item by item, a section is entered through its
  // itemListElement. Names of sections are not collected, and an object with neither key adds
  // nothing.
  if (item.is_string()) steps.push_back(item);
  if (item.is_array()) {
    for (const auto& each : item) add_steps(each, steps);
  }
  if (item.is_object() && item.contains("itemListElement"))
    add_steps(item["itemListElement"], steps);
  if (item.is_object() && item.contains("text")) steps.push_back(item["text"]);
}

std::string as_one_line(std::string text) {
  // Show breaks long steps at a blank, so turning each line break back into a blank lets a whole
  // step be found as one piece of text. One character replaces one, so nothing else moves.
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

TEST_F(OwnRecipes, TheBookExportedAndImportedBackShowsEveryRecipe) {
  const Ran exported = run({"export"});
  ASSERT_EQ(exported.status, 0);
  const auto book = nlohmann::json::parse(exported.out);
  const Ran imported = run({"import", written("book.json", exported.out).string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  // One line for each recipe of the export means that none was dropped as a duplicate or skipped.
  // The loop rests on this, and on the import keeping the order, when it takes mine/(i + 1) for
  // book[i].
  ASSERT_EQ(lines_of(imported.out).size(), book.size());
  for (std::size_t i = 0; i < book.size(); ++i) {
    const std::string name = "mine/" + std::to_string(i + 1);
    const std::string shown = run({"show", name}).out;
    const std::string title = book[i]["name"];
    EXPECT_TRUE(shown.starts_with(title + "\n" + std::string(title.size(), '*') + "\n")) << shown;
    for (const std::string ingredient : book[i]["recipeIngredient"]) {
      // The line breaks on both sides demand that the ingredient fills a line by itself, so one
      // that was cut, wrapped or joined to another is not found. The steps below are sought in the
      // flattened text instead, because they may be wrapped.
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
  // The store already holds two recipes here, so a command that rewrote it, even with the same
  // contents in another layout, would show up in the comparison.
  const std::string before = file_bytes(own_file());
  struct Case {
    std::string name, contents, says;
  };
  // Each input fails at a different point: not JSON at all, JSON cut off in the middle, JSON
  // without a Recipe, a page without the right script, and a Recipe without a name. The texts are
  // compared as beginnings, so the cut file need not tell the exact place here.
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
      // In the second round the good file comes first and its recipes are already in the store.
      // Its "is there already" lines must not appear either: the fault has to be the one line on
      // standard error, whichever place the bad file has.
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
  // The two statuses differ in kind: 2 is for words the command does not take, such as a missing
  // name, an unknown option or a recipe of the book given to remove; 1 is for a well-formed name,
  // mine/3, that no recipe has.
  const Refusal refusals[] = {{{"import"}, 2},           {{"import", "--all"}, 2},
                              {{"remove"}, 2},           {{"remove", "cakes/1"}, 2},
                              {{"remove", "mine/3"}, 1}, {{"remove", "mine/1", "mine/2"}, 2},
                              {{"show", "mine/3"}, 1},   {{"show", "cakes/29*2"}, 2}};
  for (const Refusal& r : refusals) {
    const Ran ran = run(r.words);
    EXPECT_EQ(ran.status, r.status) << r.words.back();
    EXPECT_EQ(lines_of(ran.err).size(), 1u) << ran.err;
    EXPECT_EQ(file_bytes(own_file()), before);
  }
}

// edit opens the recipe's text in the user's editor on the terminal and keeps
// what it gives back; a text that breaks a rule comes back with the fault on
// top. The editor here is a script: it writes a time that is none first, then
// mends it and renames the recipe.
TEST_F(OwnRecipes, EditKeepsWhatTheEditorGivesBack) {
  ASSERT_EQ(run({"import", written("two.json", kTwoRecipes).string()}).status, 0);
  // The marker file beside the script tells its two runs apart. The first run finds none, creates
  // it and writes the time that is none; the second finds it and mends. The mending looks for
  // exactly "Prep time: soon", so it works only if the rejected text was handed back to the
  // editor.
  const fs::path editor = written("editor.sh", R"(#!/bin/sh
if [ -e "$0.broken" ]; then
  sed -i 's/^Prep time: soon$/Prep time: 10 min/; s/^Lemon Curd$/Lemon Butter/' "$1"
else
  : >"$0.broken"
  sed -i 's/^Prep time:.*$/Prep time: soon/' "$1"
fi
)");
  fs::permissions(editor, fs::perms::owner_all);
  // Editing needs a terminal, so this goes through a pseudo-terminal and not through run(), and
  // has to set the environment that run() would have set. The session is returned so that the
  // caller can still read its output.
  const auto edit = [&](const std::vector<std::string>& args) {
    e2e::SessionOptions options;
    options.program = installed::launcher().string();
    options.args = args;
    options.programs = std::vector<std::string>{};
    options.working_dir = folder_;
    options.env["XDG_DATA_HOME"] = (folder_ / "data").string();
    options.env["EDITOR"] = editor.string();
    options.env["LC_ALL"] = "C";
    // A VISUAL from the environment of whoever runs the tests could otherwise be started in place
    // of the script in EDITOR.
    options.unset_env = {"VISUAL"};
    auto session = std::make_unique<e2e::PtySession>(options);
    EXPECT_TRUE(session->exited_with(0)) << session->output();
    return session;
  };
  const auto session = edit({"edit", "mine/2"});
  EXPECT_NE(session->output().find("kept"), std::string::npos) << session->output();
  EXPECT_TRUE(fs::exists(folder_ / "editor.sh.broken"));
  EXPECT_EQ(run({"list", "mine"}).out, " 1) AUNT MAY'S CREME SCONES\n 2) LEMON BUTTER\n");
  EXPECT_TRUE(run({"show", "mine/2"}).out.starts_with("LEMON BUTTER\n************\n3 lemons\n"));
  // The time typed as "10 min" is stored as a duration and not as text, so the export writes it in
  // the ISO 8601 form that schema.org uses.
  EXPECT_EQ(nlohmann::json::parse(run({"export", "mine/2"}).out)[0]["prepTime"], "PT10M");
  // Without a terminal, and for what is no own recipe, nothing is edited.
  const Ran piped = run({"edit", "mine/2"});
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(installed::lines_of(piped.err).size(), 1u) << piped.err;
  EXPECT_EQ(run({"edit", "mine/7"}).status, 1);
  EXPECT_EQ(run({"edit", "cakes/29"}).status, 2);
}

// Pages of the shapes real sites write, imported, exported, and imported
// again into a fresh store, export the same recipes, field for field.
TEST_F(OwnRecipes, ImportedExportedAndImportedAgainTheRecipesAreTheSame) {
  std::vector<std::string> import = {"import"};
  for (const fs::directory_entry& page : fs::directory_iterator(OVENCRAFT_RECIPE_PAGES)) {
    import.push_back(page.path().string());
  }
  // The first word is "import" itself, so more than 5 words means at least five pages. This keeps
  // the test from passing on an empty or nearly empty folder.
  ASSERT_GT(import.size(), 5u);
  const Ran first = run(import);
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string exported = run({"export", "mine"}).out;
  const auto recipes = nlohmann::json::parse(exported);
  ASSERT_EQ(recipes.size(), lines_of(first.out).size());
  // A second data folder gives the second import a store of its own. In the first store the
  // recipes would be turned away as already there.
  const std::map<std::string, std::string> fresh = {
      {"XDG_DATA_HOME", (folder_ / "fresh").string()}};
  ASSERT_EQ(run({"import", written("mine.json", exported).string()}, fresh).status, 0);
  // Parsed values are compared and not the printed text, so blanks and the order of keys do not
  // count, while the order of the recipes and of their lists does.
  EXPECT_EQ(nlohmann::json::parse(run({"export", "mine"}, fresh).out), recipes);
}

TEST_F(OwnRecipes, ARecipeThereAlreadyIsNotAddedAgain) {
  const fs::path file = written("two.json", kTwoRecipes);
  // Within one command's files too.
  const Ran first = run({"import", file.string(), file.string()});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, "mine/1      AUNT MAY'S CREME SCONES\nmine/2      LEMON CURD\n");
  const std::string there =
      "ovencraftworks: mine/1 AUNT MAY'S CREME SCONES is there already (import --again keeps it "
      "twice)\n"
      "ovencraftworks: mine/2 LEMON CURD is there already (import --again keeps it twice)\n";
  EXPECT_EQ(first.err, there);
  const Ran second = run({"import", file.string()});
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(second.err, there);
  const Ran again = run({"import", "--again", file.string()});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "mine/3      AUNT MAY'S CREME SCONES\nmine/4      LEMON CURD\n");
  EXPECT_EQ(lines_of(run({"list", "mine"}).out).size(), 4u);
}

// An own title that is also the book's leaves the book's name to the book.
TEST_F(OwnRecipes, MineBeforeATitleKeepsToTheOwnRecipes) {
  const std::string carrot =
      R"({"@type":"Recipe","name":"Carrot Cake","recipeIngredient":["3 carrots"],)"
      R"("recipeInstructions":"Grate."})";
  ASSERT_EQ(run({"import", written("carrot.json", carrot).string()}).status, 0);
  // The own Carrot Cake has the same title, yet the whole title is not taken as ambiguous: it
  // prints what cakes/29 prints. The own one is reached with mine/ in front of the title.
  const Ran book = run({"show", "carrot cake"});
  EXPECT_EQ(book.status, 0) << book.err;
  EXPECT_EQ(book.out, run({"show", "cakes/29"}).out);
  EXPECT_EQ(run({"show", "mine/carrot cake"}).out,
            "CARROT CAKE\n***********\n3 carrots\n\nGrate.\n");
  EXPECT_EQ(run({"show", "carrot"}).status, 2);  // a start both have
}

// `ovencraftworks WORD...` with its output to `out`.
Ran run_into(const fs::path& folder, const std::vector<std::string>& words, int out) {
  const fs::path err = folder / ".err";
  // Standard error goes to a file of its own because the caller's `out` may be a device that
  // refuses every write, and the message about that still has to be read.
  const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const pid_t child = ::fork();
  if (child == 0) installed::exec_launcher(words, folder, {}, out, err_fd);
  ::close(err_fd);
  // Items in a braced list are evaluated from left to right, so the wait for the child is over
  // before its error file is read. Swapping them would read a file that is still being written.
  Ran ran{installed::exit_status(child), "", file_bytes(err)};
  fs::remove(err);
  return ran;
}

TEST_F(OwnRecipes, AnImportWhoseReportCannotBeWrittenAddsNothing) {
  const fs::path file = written("two.json", kTwoRecipes);
  ASSERT_EQ(run({"import", written("0.json", R"({"@type":"Recipe","name":"First",)"
                                             R"("recipeIngredient":["1 egg"]})")
                               .string()})
                .status,
            0);
  // Linux answers each write to /dev/full with "no space left", so the import gets as far as its
  // report and fails there.
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const Ran ran = run_into(folder_, {"import", file.string()}, full);
  ::close(full);
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "ovencraftworks: cannot write the output: No space left on device\n");
  EXPECT_EQ(run({"list", "mine"}).out, " 1) FIRST\n");
  // The new recipes get 2 and 3, so the import that failed used up no numbers either.
  EXPECT_EQ(run({"import", file.string()}).out,
            "mine/2      AUNT MAY'S CREME SCONES\nmine/3      LEMON CURD\n");
}

// Exit status of a run that could not make the folder read-only.
constexpr int kNoReadOnlyFolder = 125;

// `ovencraftworks WORD...` where `read_only` cannot be written: for root, for
// whom permissions do not hold, on a read-only bind mount of it in a mount
// namespace of the run's own; for another user, with its permissions taken away.
Ran run_read_only(const fs::path& folder, const fs::path& read_only,
                  const std::vector<std::string>& words) {
  // The two files lie in `folder` and not in `read_only`, under names that differ from those of
  // run_into, so they stay writable while the other folder is not.
  const fs::path out = folder / ".out-ro", err = folder / ".err-ro";
  const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const pid_t child = ::fork();
  if (child == 0) {
    // Root gets a mount namespace first, and its mounts are made private so that nothing done here
    // spreads to the system's own. A bind mount ignores the read-only flag when it is made, hence
    // the second call that remounts it. The mounts vanish with the child. For another user this
    // does nothing: the caller must have taken the write permission away before.
    if (::geteuid() == 0 &&
        (::unshare(CLONE_NEWNS) != 0 ||
         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
         ::mount(read_only.c_str(), read_only.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
         ::mount(nullptr, read_only.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
             0)) {
      // _Exit leaves without running exit handlers or flushing the output buffers that the child
      // copied from the test program. The caller has to look for this status before it judges the
      // output.
      std::_Exit(kNoReadOnlyFolder);
    }
    installed::exec_launcher(words, folder, {}, out_fd, err_fd);
  }
  ::close(out_fd);
  ::close(err_fd);
  Ran ran{installed::exit_status(child), file_bytes(out), file_bytes(err)};
  fs::remove(out);
  fs::remove(err);
  return ran;
}

const char* const kEarlierFile =
    "# Your own recipes for Ovencraftworks, in the format of the book's recipe\n"
    "category 7: MY RECIPES\n"
    "name: My Recipes\n"
    "heading column: 35\n"
    "menu gap: no\n\n"
    "recipe 1: LEMON CURD\n"
    "title column: 35\n"
    "+|3 lemons\n"
    "!+|3 eggs\n"
    "|\n"
    "|Cook gently, stirring.\n\n"
    "recipe 2: DROP SCONES\n"
    "title column: 34\n"
    "yield: 12 scones\n"
    "+|1 egg\n"
    "|\n"
    "=|Batter\n"
    "|Beat the egg.\n"
    "|Makes 12 scones.\n";

TEST_F(OwnRecipes, TheOwnFileOfTheReleaseBeforeIsMovedInOnce) {
  fs::create_directories(own_folder());
  const fs::path earlier = own_folder() / "my-recipes.txt";
  // One that breaks a rule is told with its line, and nothing is moved.
  std::ofstream(earlier, std::ios::binary) << kEarlierFile << "|" << std::string(80, 'x') << "\n";
  // The appended line has 80 characters after its bar, over the limit of 76. Reading stops at the
  // fault, so even the sound first recipe is not listed, while the book's commands below go on
  // working.
  const Ran broken = run({"list", "mine"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.err, "ovencraftworks: " + earlier.string() +
                            ":22: category 7, recipe 2 (DROP SCONES): the line is longer than 76 "
                            "characters\n");
  EXPECT_EQ(run({"show", "cakes/29"}).status, 0);

  std::ofstream(earlier, std::ios::binary) << kEarlierFile;
  // Where the folder cannot be written, its recipes are read as they are.
  fs::permissions(own_folder(), fs::perms::owner_read | fs::perms::owner_exec);
  // With nowhere to create the store, the command reads the text file directly. The permissions
  // are given back right after, since the move that follows has to write in this folder.
  const Ran read_only = run_read_only(folder_, own_folder(), {"list", "mine"});
  fs::permissions(own_folder(), fs::perms::owner_all);
  // Where no namespace can be made, just these two checks are left out; the rest of the test does
  // not depend on them.
  if (read_only.status != kNoReadOnlyFolder) {
    EXPECT_EQ(read_only.out, " 1) LEMON CURD\n 2) DROP SCONES\n") << read_only.err;
    EXPECT_EQ(read_only.err, "");
  }
  // The first command that can write does the move, even one that merely shows a recipe. It tells
  // so on standard error, so standard output holds the recipe and nothing else.
  const Ran moved = run({"show", "mine/2"});
  EXPECT_EQ(moved.status, 0) << moved.err;
  EXPECT_EQ(moved.err, "ovencraftworks: moved 2 recipes from " + earlier.string() +
                           " into recipes.sqlite3; the text file is left as it was\n");
  EXPECT_EQ(moved.out,
            "DROP SCONES\n***********\n1 egg\n\nBatter\nBeat the egg.\nMakes 12 scones.\n");
  const Ran listed = run({"list", "mine"});
  // No message this time: the recipes now come from the store, and the text file that is still
  // there is not moved in again.
  EXPECT_EQ(listed.err, "");
  EXPECT_EQ(listed.out, " 1) LEMON CURD\n 2) DROP SCONES\n");
  const std::string scaled = run({"show", "--scale", "2", "mine/1"}).out;
  EXPECT_NE(scaled.find("\n6 lemons\n6 eggs\n"), std::string::npos) << scaled;
  EXPECT_EQ(file_bytes(earlier), kEarlierFile);
  // The numbers go on from the file's.
  const std::string one = R"({"@type":"Recipe","name":"New","recipeIngredient":["1 egg"]})";
  EXPECT_EQ(run({"import", written("new.json", one).string()}).out, "mine/3      NEW\n");
}

TEST_F(OwnRecipes, TheStoreIsInTheUsersDataFolder) {
  const fs::path file = written("two.json", kTwoRecipes);
  // An empty or relative XDG_DATA_HOME is passed over for HOME's.
  for (const char* xdg : {"", "data"}) {
    const Ran ran = run({"import", "--again", file.string()},
                        {{"XDG_DATA_HOME", xdg}, {"HOME", folder_.string()}});
    EXPECT_EQ(ran.status, 0) << ran.err;
  }
  const fs::path store = folder_ / ".local/share/ovencraftworks/recipes.sqlite3";
  // The length has to be given because the signature of an SQLite file ends in a zero byte, its
  // sixteenth, at which a plain C string would stop.
  EXPECT_TRUE(file_bytes(store).starts_with(std::string("SQLite format 3\0", 16)));
  EXPECT_EQ(fs::status(store).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Commands run in folder_, so a relative "data" that was taken at its word would have made this
  // folder.
  EXPECT_FALSE(fs::exists(folder_ / "data"));
  const Ran homeless = run({"import", file.string()}, {{"XDG_DATA_HOME", ""}, {"HOME", ""}});
  EXPECT_EQ(homeless.status, 1);
  EXPECT_EQ(lines_of(homeless.err).size(), 1u) << homeless.err;
  // The book needs no home, nor does a search where there is no store.
  EXPECT_EQ(run({"show", "cakes/29"}, {{"XDG_DATA_HOME", ""}, {"HOME", ""}}).status, 0);
  EXPECT_EQ(run({"search", "carrot"}, {{"XDG_DATA_HOME", ""}, {"HOME", ""}}).status, 0);
}

// What is in the store's place and is no store of ours is told in one line
// that names it, left as it is, and keeps no command of the book's from working.
TEST_F(OwnRecipes, WhatCannotBeReadIsOneLineAndLeftAsItIs) {
  const fs::path file = written("two.json", kTwoRecipes);
  const std::vector<std::vector<std::string>> own_commands = {
      {"import", file.string()}, {"list", "mine"},     {"show", "mine/1"},
      {"search", "lemons"},      {"remove", "mine/1"}, {"export", "mine"}};
  // Each own command has to fail with the very same line, the search included although it also
  // covers the book. Then four commands on the book's recipes have to succeed with the bad store
  // still in its place.
  const auto every_command_refuses = [&](const std::string& says) {
    for (const auto& words : own_commands) {
      const Ran ran = run(words);
      EXPECT_EQ(ran.status, 1) << words[0];
      EXPECT_EQ(ran.out, "") << words[0];
      EXPECT_EQ(ran.err, "ovencraftworks: " + own_file().string() + ": " + says + "\n") << words[0];
    }
    for (const auto& words : {std::vector<std::string>{"show", "cakes/29"},
                              {"list", "pies"},
                              {"print", "cakes/29"},
                              {"shop", "cakes/29*2"}}) {
      EXPECT_EQ(run(words).status, 0) << words[0];
    }
  };
  fs::create_directories(own_folder());
  const std::string notes = "Grandma's scones: flour, cream.\n" + std::string(2000, 'x');
  std::ofstream(own_file(), std::ios::binary) << notes;
  every_command_refuses("file is not a database");
  EXPECT_EQ(file_bytes(own_file()), notes);
  fs::remove(own_file());

  // Opening a pipe that nobody writes to blocks, so the kind of file has to be found out without a
  // plain open for reading; otherwise these commands would hang here instead of failing.
  ASSERT_EQ(::mkfifo(own_file().c_str(), 0600), 0);
  every_command_refuses("is not a regular file, and only one can keep recipes");
  fs::remove(own_file());

  // Damaged: the pages of the recipes overwritten.
  ASSERT_EQ(run({"import", file.string()}).status, 0);
  std::string damaged = file_bytes(own_file());
  ASSERT_GT(damaged.size(), 8192u);
  // The first 4096 bytes stay, and with them the header, so the file is still taken for a database
  // and the fault comes up when its contents are read. That is why the message differs from the
  // one for plain notes.
  for (std::size_t at = 4096; at < damaged.size(); ++at) damaged[at] = '\x5a';
  std::ofstream(own_file(), std::ios::binary) << damaged;
  every_command_refuses("database disk image is malformed");
  EXPECT_EQ(file_bytes(own_file()), damaged);
}

// Where the folder cannot be written, every reading command still reads the
// store, and a change is one line that names it.
TEST_F(OwnRecipes, AReadOnlyFolderStillServesEveryReadingCommand) {
  const fs::path file = written("two.json", kTwoRecipes);
  ASSERT_EQ(run({"import", file.string()}).status, 0);
  fs::permissions(own_folder(), fs::perms::owner_read | fs::perms::owner_exec);
  const std::string before = file_bytes(own_file());
  const auto read_only = [&](const std::vector<std::string>& words) {
    return run_read_only(folder_, own_folder(), words);
  };
  const Ran listed = read_only({"list", "mine"});
  if (listed.status == kNoReadOnlyFolder)
    GTEST_SKIP() << "no mount namespace for a read-only folder";
  EXPECT_EQ(listed.out, " 1) AUNT MAY'S CREME SCONES\n 2) LEMON CURD\n") << listed.err;
  EXPECT_EQ(read_only({"show", "mine/2"}).out,
            "LEMON CURD\n**********\n3 lemons\n1 cup sugar\n3 eggs\n\nCook gently, stirring.\n");
  EXPECT_EQ(lines_of(read_only({"search", "lemons"}).out).back(),
            "mine/2      LEMON CURD: 3 lemons");
  EXPECT_EQ(nlohmann::json::parse(read_only({"export", "mine"}).out).size(), 2u);
  EXPECT_NE(read_only({"shop", "mine/2*2"}).out.find("6 eggs"), std::string::npos);
  for (const auto& words :
       {std::vector<std::string>{"remove", "mine/1"}, {"import", "--again", file.string()}}) {
    const Ran refused = read_only(words);
    EXPECT_EQ(refused.status, 1) << words[0];
    EXPECT_EQ(refused.out, "") << words[0];
    EXPECT_EQ(lines_of(refused.err).size(), 1u) << refused.err;
    // The reason follows the way the folder was closed: root meets a read-only mount, another user
    // the missing write permission.
    EXPECT_EQ(refused.err, "ovencraftworks: " + own_file().string() +
                               ": cannot be changed, as its folder cannot be written: " +
                               (::geteuid() == 0 ? "Read-only file system" : "Permission denied") +
                               "\n");
  }
  EXPECT_EQ(file_bytes(own_file()), before);
  // One entry, the store itself: reading and being refused have left no journal or other helper
  // file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(own_folder()), {}), 1);
  fs::permissions(own_folder(), fs::perms::owner_all);
}

// A full disk: the commands run in a mount namespace of their own, on a small
// file system in the store's folder; the import that fills it keeps nothing.
TEST_F(OwnRecipes, AnImportThatFillsTheDiskKeepsNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "a small file system needs root";
  std::string many = "[";
  for (int n = 1; n <= 400; ++n) {
    // 400 recipes with an ingredient of 2000 characters each make about 800,000 bytes, roughly
    // three times the 256 KB that the small file system has.
    many += (n > 1 ? "," : "") + std::string(R"({"@type":"Recipe","name":"Big )") +
            std::to_string(n) + R"(","recipeIngredient":[")" + std::string(2000, 'x') + R"("]})";
  }
  written("many.json", many + "]");
  written("one.json", R"({"@type":"Recipe","name":"Small","recipeIngredient":["1 egg"]})");
  fs::create_directories(own_folder());
  // All of it runs in one shell because the mounted file system is seen only inside this
  // namespace, and the store on it is gone once the shell ends. So the shell itself prints the
  // status and the list for the test to read. A failed mount exits with 125, the same value as
  // kNoReadOnlyFolder, and the test is then skipped.
  const std::string script = "mount -t tmpfs -o size=256k tmpfs '" + own_folder().string() +
                             "' || exit 125; L='" + installed::launcher().string() + "'; " +
                             R"("$L" import one.json >/dev/null && "$L" import many.json; )" +
                             R"(echo "status $?"; "$L" list mine)";
  const fs::path out = folder_ / ".out-full";
  const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      std::_Exit(kNoReadOnlyFolder);
    }
    ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    // The script names one.json and many.json without a folder, so the shell has to start where
    // they were written.
    if (::chdir(folder_.c_str()) != 0) std::_Exit(126);
    ::dup2(out_fd, STDOUT_FILENO);
    ::dup2(out_fd, STDERR_FILENO);
    ::execl("/bin/sh", "sh", "-c", script.c_str(), nullptr);
    std::_Exit(127);
  }
  ::close(out_fd);
  const int status = installed::exit_status(child);
  if (status == kNoReadOnlyFolder) GTEST_SKIP() << "no mount namespace for a small file system";
  // What it would have added is listed before it is kept, and the fault after.
  const std::string said = file_bytes(out);
  // Both streams share one open file, so their lines stand in the order in which they were
  // written. The small recipe that went in first is still listed, alone, after the import that
  // failed.
  EXPECT_TRUE(said.ends_with("ovencraftworks: " + own_file().string() +
                             ": the disk is full; nothing was changed\nstatus 1\n 1) SMALL\n"))
      << said;
}

// `ovencraftworks WORD...` started and left running; its output to /dev/null.
pid_t start(const fs::path& folder, const std::vector<std::string>& words) {
  const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t child = ::fork();
  if (child == 0) installed::exec_launcher(words, folder, {}, nothing, nothing);
  ::close(nothing);
  // The child is still running. The caller owns it and has to wait for it with
  // installed::exit_status, which also gives the result.
  return child;
}

std::string recipe_numbered(int n) {
  return R"({"@type":"Recipe","name":"Batch )" + std::to_string(n) +
         R"(","recipeIngredient":["1 cup flour"],"recipeInstructions":"Bake."})";
}

// Each title of `listed` ("N) TITLE" lines) once, and the numbers all different.
void expect_each_once(const std::vector<std::string>& listed, int from, int to) {
  // Both ends count: from -10 to -1 makes 10 lines. With this size fixed, finding every expected
  // title once below also means that no other title is in the list.
  EXPECT_EQ(listed.size(), static_cast<std::size_t>(to - from + 1));
  std::set<std::string> numbers;
  for (const std::string& line : listed) numbers.insert(line.substr(0, line.find(')')));
  EXPECT_EQ(numbers.size(), listed.size());
  for (int n = from; n <= to; ++n) {
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                            [&](const std::string& line) {
                              // The bracket in front and the match at the end keep similar titles
                              // apart: ") BATCH 1" fits neither "BATCH 10" nor "BATCH -1".
                              return line.ends_with(") BATCH " + std::to_string(n));
                            }),
              1)
        << n;
  }
}

// Imports into a store that none has made yet, then imports and removes at once.
TEST_F(OwnRecipes, ImportsAndRemovesAtOnceAllLand) {
  constexpr int kEach = 10;
  std::vector<pid_t> firsts;
  for (int n = 1; n <= kEach; ++n) {
    // n - kEach - 1 runs from -10 to -1, so these titles differ from the 1 to 10 of the second
    // round and it can be told which recipes are left.
    firsts.push_back(start(folder_, {"import", written("old" + std::to_string(n) + ".json",
                                                       recipe_numbered(n - kEach - 1))}));
  }
  for (pid_t child : firsts) EXPECT_EQ(installed::exit_status(child), 0);
  expect_each_once(lines_of(run({"list", "mine"}).out), -kEach, -1);
  std::vector<pid_t> changes;
  for (int n = 1; n <= kEach; ++n) {
    changes.push_back(
        start(folder_, {"import", written(std::to_string(n) + ".json", recipe_numbered(n))}));
    // The first round received the numbers 1 to 10 in whatever order its imports landed. These
    // removals take out exactly those, since the imports running beside them get later numbers,
    // and Batch 1 to 10 are what must remain.
    changes.push_back(start(folder_, {"remove", "mine/" + std::to_string(n)}));
  }
  for (pid_t child : changes) EXPECT_EQ(installed::exit_status(child), 0);
  expect_each_once(lines_of(run({"list", "mine"}).out), 1, kEach);
  const auto files = std::distance(fs::directory_iterator(own_folder()), {});
  EXPECT_EQ(files, 1) << "the store alone, no file of ours left behind";
}

TEST_F(OwnRecipes, AnImportWaitsForAChangeOfAnotherProgram) {
  ASSERT_EQ(run({"import", written("0.json", recipe_numbered(0))}).status, 0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(own_file().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without any change being made, and holds it
  // until the COMMIT below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const pid_t child = start(folder_, {"import", written("1.json", recipe_numbered(1))});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  int status = 0;
  // With WNOHANG, 0 means that the child is still running. It has not been reaped by this, so
  // exit_status can still wait for it after the lock is gone.
  EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the import did not wait";
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(installed::exit_status(child), 0);
  EXPECT_EQ(run({"list", "mine"}).out, " 1) BATCH 0\n 2) BATCH 1\n");
}

// An import killed while it runs has kept all of its recipes or none: a
// thousand recipes of twenty long steps each, killed at a few moments.
TEST_F(OwnRecipes, AnImportKilledKeepsAllOrNone) {
  // R"(")" is a single quotation mark, so `step` becomes a quoted JSON string of 180 characters.
  // Twenty of them in a thousand recipes make about 3.6 MB, enough work for the kills to fall
  // into.
  std::string step = R"(")", steps;
  for (int n = 0; n < 5; ++n) step += "Stir the batter well, then bake it. ";
  step += R"(")";
  for (int n = 0; n < 20; ++n) steps += (n > 0 ? "," : "") + step;
  std::string many = "[";
  for (int n = 1; n <= 1000; ++n) {
    many += (n > 1 ? "," : "") + std::string(R"({"@type":"Recipe","name":"Batch )") +
            std::to_string(n) + R"(","recipeIngredient":["1 cup flour"],"recipeInstructions":[)" +
            steps + "]}";
  }
  const std::string file = written("many.json", many + "]");
  ASSERT_EQ(run({"import", written("0.json", recipe_numbered(0))}).status, 0);
  std::size_t kept = 1;
  for (int delay_ms : {10, 30, 60, 90, 120, 200}) {
    // --again is needed because an earlier round may have kept the whole batch; without it the
    // recipes would then be duplicates and nothing more would be added.
    const pid_t child = start(folder_, {"import", "--again", file});
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    ::kill(child, SIGKILL);
    const int status = installed::exit_status(child);
    // This listing is also the first command to open the store after the kill, so it has to cope
    // with whatever the killed import left behind.
    const std::size_t listed = lines_of(run({"list", "mine"}).out).size();
    EXPECT_TRUE(listed == kept || listed == kept + 1000) << listed << " after " << delay_ms;
    // An import that was not killed had finished before the signal came, and then all thousand
    // must be there. The reverse is allowed: one killed after its recipes were kept still counts
    // as killed.
    EXPECT_TRUE(status == 128 + SIGKILL || listed == kept + 1000) << status;
    // Either outcome is the starting point of the next round, so the counts go on from what is
    // really in the store.
    kept = listed;
  }
}

// The sanitizers' runtime cannot run under a limit of address space, so this
// one is left out of their build.
#if !defined(__SANITIZE_ADDRESS__)
// Memory that runs out during an import, at whatever moment, is one line and
// exit status 1, and adds nothing; never an abort.
TEST_F(OwnRecipes, MemoryThatRunsOutIsOneLineAndAddsNothing) {
  std::string many = "[";
  std::string ingredients, steps;
  for (int n = 0; n < 10; ++n)
    ingredients += std::string(n ? "," : "") + "\"1 cup flour, sifted twice\"";
  for (int n = 0; n < 5; ++n)
    steps += std::string(n ? "," : "") + "\"" + std::string(400, 's') + "\"";
  // 4000 recipes with five steps of 400 characters make some 8 MB of step text alone, so that the
  // lower limits can be reached while the import is at work.
  for (int n = 1; n <= 4000; ++n) {
    many += (n > 1 ? "," : "") + std::string(R"({"@type":"Recipe","name":"Loaf )") +
            std::to_string(n) + R"(","recipeIngredient":[)" + ingredients +
            R"(],"recipeInstructions":[)" + steps + "]}";
  }
  const std::string file = written("many.json", many + "]").string();
  bool ran_out = false;
  for (const rlim_t megabytes : {40, 60, 80, 100, 120, 160}) {
    // Every round starts without a store. The check at the end rests on this: list mine gives
    // status 1 when there are no own recipes, so a 0 would mean that some were added.
    fs::remove_all(own_folder());
    const int err =
        ::open((folder_ / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t child = ::fork();
    if (child == 0) {
      const rlimit limit = {megabytes << 20, megabytes << 20};
      // The limit is set between fork and exec: it holds for the launcher, which keeps it across
      // the exec, and not for the test program.
      if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(125);
      installed::exec_launcher({"import", file}, folder_, {}, nothing, err);
    }
    ::close(err);
    ::close(nothing);
    const int status = installed::exit_status(child);
    const std::string said = file_bytes(folder_ / "err.txt");
    // A limit that is wide enough for the import is no failure. The check after the loop makes
    // sure that at least one was too narrow, or the test would have shown nothing.
    if (status == 0) continue;
    ran_out = true;
    EXPECT_EQ(status, 1) << megabytes << " MB: " << said;
    EXPECT_EQ(said, "ovencraftworks: out of memory\n") << megabytes << " MB";
    EXPECT_EQ(run({"list", "mine"}).status, 1) << megabytes << " MB: something was added";
  }
  EXPECT_TRUE(ran_out) << "no limit made the import run out of memory";
}
#endif

}  // namespace
