// What comes from a file reaches the terminal, the paper and the messages
// with its control characters shown, never raw, through the installed
// launcher: escape sequences in an imported recipe's name, ingredient and
// step, in the own file's category heading and name, and in what a refusal
// quotes, through every command's output, its printout, its Cooklang files
// and its refusals. And the character set each is written in: the locale's
// for the terminal (UTF-8, else ASCII as the book writes it), ASCII for a
// printer file, UTF-8 always for JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/launcher_run.h"
#include "testing/printout_test_support.h"

namespace {

namespace fs = std::filesystem;
using catalogue::testing::file_bytes;
using installed::Ran;

// A title bar set, a screen cleared, a line gone back over, and a C1 CSI.
const char* const kEscapes = R"({"@context": "https://schema.org", "@type": "Recipe",
  "name": "Cake \u001b]0;owned\u0007 \u001b[2J\r \u009b31m Cr\u00e8me",
  "recipeIngredient": ["1 egg \u001b[2J", "1 cup sugar\r\u009b2K"],
  "recipeInstructions": "Mix \u001b]0;title\u0007 well.\rBake \u009b31m long."})";

// What a terminal or printer would act on: a control byte other than the line
// feed (and, where `paper`, the printer's CR LF and form feed), DEL, or a C1
// control in UTF-8.
std::string raw_control_in(std::string_view text, bool paper = false) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    const bool line_end =
        c == '\n' ||
        (paper && (c == '\f' || (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')));
    const bool c1 =
        c == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xA0;
    if ((c < 0x20 && !line_end) || c == 0x7F || c1) {
      return "byte " + std::to_string(c) + " at " + std::to_string(at) +
             " in: " + std::string(text.substr(at > 20 ? at - 20 : 0, 40));
    }
  }
  return {};
}

class ShownText : public installed::LauncherTest {
 protected:
  fs::path written(const std::string& name, const std::string& contents) {
    std::ofstream(folder_ / name, std::ios::binary) << contents;
    return folder_ / name;
  }

  Ran run_in(const std::string& locale, const std::vector<std::string>& words) {
    return run(words,
               {{"OVENCRAFT_PRINTER", (folder_ / "paper.txt").string()}, {"LC_ALL", locale}});
  }
};

TEST_F(ShownText, NoControlCharacterLeavesRaw) {
  ASSERT_EQ(run({"import", written("escapes.json", kEscapes).string()}).status, 0);
  written("nameless.json",
          R"({"@type": "Recipe", "name": "Pie \u001b[2J\u009b31m\r", "recipeIngredient": []})");
  const std::vector<std::vector<std::string>> commands = {
      {"list"},
      {"list", "mine"},
      {"show", "mine/1"},
      {"show", "mine/1", "--scale", "2"},
      {"search", "cake"},
      {"search", "--ingredients", "egg"},
      {"shop", "mine/1"},
      {"export", "--format=text", "mine"},
      {"export", "mine"},
      {"print", "mine/1"},
      {"print", "mine"},
      {"export", "--format=cooklang", "--to", "cook", "mine"},
      {"show",
       "Cake \x1b]0;owned\x07 \x1b[2J\r \xc2\x9b"
       "31m"},
      {"show", "mine/9"},
      {"list", "\x1b[2J\r"},
      {"import", "nameless.json"},
      {"import", "no \x1b[2J\r such.json"},
  };
  for (const char* locale : {"C", "C.UTF-8"}) {
    fs::remove_all(folder_ / "cook");
    fs::create_directory(folder_ / "cook");
    for (const std::vector<std::string>& words : commands) {
      fs::remove(folder_ / "paper.txt");
      const Ran ran = run_in(locale, words);
      EXPECT_EQ(raw_control_in(ran.out), "") << locale << ": " << words[0];
      EXPECT_EQ(raw_control_in(ran.err), "") << locale << ": " << words[0];
      if (fs::exists(folder_ / "paper.txt")) {
        EXPECT_EQ(raw_control_in(file_bytes(folder_ / "paper.txt"), true), "") << words[0];
      }
    }
    ASSERT_FALSE(fs::is_empty(folder_ / "cook"));
    for (const fs::directory_entry& file : fs::directory_iterator(folder_ / "cook")) {
      EXPECT_EQ(raw_control_in(file_bytes(file.path())), "") << file.path();
    }
  }
  // What a refusal quotes is shown by the same rule.
  EXPECT_EQ(run_in("C.UTF-8", {"list", "\x1b[2J\r\xc2\x9b"}).err,
            "ovencraftworks: no category is called '^[[2J^M\\u009B'; the categories are snacks, "
            "fudge, muffins, cookies, cakes, pies, mine\n");
}

TEST_F(ShownText, TheLocaleChoosesTheCharacterSet) {
  const char* const creme = R"({"@type": "Recipe", "name": "Cr\u00e8me Br\u00fbl\u00e9e \u00bd",
    "recipeIngredient": ["1 cup cream"], "recipeInstructions": "Bake."})";
  ASSERT_EQ(run({"import", written("creme.json", creme).string()}).status, 0);
  EXPECT_EQ(run_in("C", {"list", "mine"}).out, " 1) CREME BRULEE 1/2\n");
  EXPECT_EQ(run_in("C.UTF-8", {"list", "mine"}).out, " 1) CRÈME BRÛLÉE ½\n");
  EXPECT_EQ(run_in("C", {"show", "crème flan"}).err,
            "ovencraftworks: no recipe is called 'creme flan' (see ovencraftworks list "
            "CATEGORY)\n");
  EXPECT_EQ(run_in("C.UTF-8", {"show", "crème flan"}).err,
            "ovencraftworks: no recipe is called 'crème flan' (see ovencraftworks list "
            "CATEGORY)\n");
  // JSON is UTF-8 whatever the locale, and the name as it came.
  for (const char* locale : {"C", "C.UTF-8"}) {
    EXPECT_NE(run_in(locale, {"export", "mine"}).out.find("\"Crème Brûlée ½\""), std::string::npos)
        << locale;
  }
  // A printer file is given ASCII as the book writes it, whatever the locale.
  ASSERT_EQ(run_in("C.UTF-8", {"print", "mine"}).status, 0);
  const std::string paper = file_bytes(folder_ / "paper.txt");
  EXPECT_NE(paper.find("CREME BRULEE 1/2\r\n"), std::string::npos) << paper;
}

// An imported recipe kept in Unicode is shown in the locale's character set:
// as the book writes it under C, as it is under C.UTF-8.
TEST_F(ShownText, AnOwnRecipeInUnicodeIsShownInTheLocalesCharacterSet) {
  const char* const creme = R"({"@type": "Recipe", "name": "Cr\u00e8me br\u00fbl\u00e9e",
    "recipeIngredient": ["1\u00bd cups cream", "\u7cd6 100\u514b"],
    "recipeInstructions": "Bake at 150\u00b0C."})";
  ASSERT_EQ(run({"import", written("creme.json", creme).string()}).status, 0);
  const std::string ascii =
      "CREME BRULEE\n************\n1 1/2 cups cream\n? 100?\n\nBake at 150 degrees C.\n";
  const std::string utf8 =
      "CRÈME BRÛLÉE\n************\n1½ cups cream\n\u7cd6 100\u514b\n\nBake at 150°C.\n";
  EXPECT_EQ(run_in("C", {"show", "mine/1"}).out, ascii);
  EXPECT_EQ(run_in("C.UTF-8", {"show", "mine/1"}).out, utf8);
}

}  // namespace
