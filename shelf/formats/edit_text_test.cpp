// The text of `edit mine/N`: every shape of recipe reads back as it was, the
// changes a person makes are read, and a text that breaks a rule is refused
// at its line. Also the times, in words and as ISO 8601.
#include "shelf/formats/edit_text.h"

#include <gtest/gtest.h>

#include "shelf/formats/durations.h"

namespace shelf {
namespace {

// Tests the edit text in both directions, from one full recipe that the cases alter. Each shape is
// written and read back against itself and must come out equal, even where the text alone could
// not give its values. Other tests fix the exact text, make a person's edits by replacing pieces
// of it, and expect a fault at a given line. The last one checks the duration functions by
// themselves.
OwnRecipe full_recipe() {
  OwnRecipe r;
  r.number = 3;
  r.name = "Crème Brûlée";
  r.description = "A custard under burnt sugar.";
  r.yield = "6 ramekins";
  r.yield_count = 6;
  r.ingredients = {"2 cups cream", "5 egg yolks", "½ cup sugar"};
  r.method = {{"", {"Heat the oven to 325 °F.", "Whisk, pour and bake 40 minutes."}},
              {"Caramel", {"Sprinkle with sugar and burn it."}}};
  r.prep_time = "PT15M";
  r.cook_time = "PT1H5M";
  r.categories = {"Dessert", "French"};
  r.keywords = {"custard", "baked"};
  r.author = "Julia";
  r.source = "https://example.org/creme-brulee";
  r.added = "2026-12-24";
  r.extra = R"({"image":"https://example.org/c.jpg"})";
  return r;
}

// The words in what are printed when a case fails, as the loop over the shapes has nothing else to
// tell them apart by.
struct Shape {
  const char* what;
  OwnRecipe recipe;
};

std::vector<Shape> shapes() {
  std::vector<Shape> all;
  // Each change starts from a fresh full recipe, so one shape does not carry over into the next.
  const auto add = [&all](const char* what, auto change) {
    OwnRecipe r = full_recipe();
    change(r);
    all.push_back({what, r});
  };
  add("every field", [](OwnRecipe&) {});
  add("only a title and an ingredient", [](OwnRecipe& r) {
    r = OwnRecipe{};
    r.name = "Toast";
    r.ingredients = {"1 slice bread"};
  });
  add("only steps, in a Chinese title", [](OwnRecipe& r) {
    r.name = "广式月饼";
    r.ingredients.clear();
  });
  // The nameless part comes second, so it needs the lone "==" to end "Dough". "Glaze" has no steps
  // and must still be kept for its name.
  add("sections only, one without a name after one with", [](OwnRecipe& r) {
    r.method = {{"Dough", {"Mix."}}, {"", {"Bake."}}, {"Glaze", {}}};
  });
  // These show as "1 h 30 min", "1 h" and "about an hour". The last would be refused if it were
  // parsed, but an unchanged line is not.
  add("times written otherwise", [](OwnRecipe& r) {
    r.prep_time = "PT90M";
    r.cook_time = "pt1h";
    r.total_time = "about an hour";
  });
  // Each text here would be taken for a comment, a heading, a section or an escape if it were
  // written without its backslash.
  add("lines that look like the text's own", [](OwnRecipe& r) {
    r.name = "#1 Cake";
    r.ingredients = {"#10 can tomatoes", "Method:", "\\ back", "== not a part =="};
    r.method = {{"", {"Ingredients:", "# not a comment"}}};
  });
  add("a title that reads as a field", [](OwnRecipe& r) { r.name = "Author: unknown"; });
  // The text cannot carry these as they are: the line breaks turn into spaces, the escape byte is
  // shown as "^[", and the empty ingredient and step become blank lines. They come back only
  // because the sheets before and after are equal.
  add("texts of several lines, blanks and controls", [](OwnRecipe& r) {
    r.description = "First paragraph.\n\nSecond one.";
    r.name = "  Cake\x1b[2J  ";
    r.ingredients = {"1 egg\tbeaten", ""};
    r.method[0].steps.push_back("");
  });
  // Split at its commas the line would give three keywords; left alone, it must still give two.
  add("a list item with a comma", [](OwnRecipe& r) { r.keywords = {"quick, easy", "cheap"}; });
  // The yield count stays 6 from the full recipe, though the new yield says 2. Reading must keep
  // it, since the yield's line is unchanged.
  add("an emoji and combining accents", [](OwnRecipe& r) {
    r.name = "\U0001F370 Cre\u0300me";
    r.yield = "Makes about 2 dozen";
  });
  return all;
}

TEST(EditText, EveryShapeReadsBackAsItWas) {
  for (const Shape& shape : shapes()) {
    const std::string text = edit_text(shape.recipe);
    // The shape is also the recipe from before, so this checks that an unedited text changes
    // nothing, whatever the text leaves out.
    const EditRead read = read_edit_text(text, shape.recipe);
    EXPECT_EQ(read.fault, "") << shape.what << " at line " << read.line << "\n" << text;
    EXPECT_TRUE(read.recipe == shape.recipe) << shape.what << "\n" << text;
  }
}

TEST(EditText, TheTextIsWhatAPersonReads) {
  const std::string text = edit_text(full_recipe());
  // The first blank line ends the comments at the top; what follows it is compared in full, down
  // to "Total time:" with no space after the colon.
  const std::string body = text.substr(text.find("\n\n") + 2);
  EXPECT_EQ(body,
            "Crème Brûlée\n"
            "Yield: 6 ramekins\n"
            "Description: A custard under burnt sugar.\n"
            "Prep time: 15 min\n"
            "Cook time: 1 h 5 min\n"
            "Total time:\n"
            "Categories: Dessert, French\n"
            "Keywords: custard, baked\n"
            "Author: Julia\n"
            "Source: https://example.org/creme-brulee\n"
            "\n"
            "Ingredients:\n"
            "2 cups cream\n"
            "5 egg yolks\n"
            "½ cup sugar\n"
            "\n"
            "Method:\n"
            "Heat the oven to 325 °F.\n"
            "\n"
            "Whisk, pour and bake 40 minutes.\n"
            "\n"
            "== Caramel ==\n"
            "Sprinkle with sugar and burn it.\n");
  EXPECT_TRUE(text.starts_with("# This is your recipe mine/3."));
}

// The text with `from` replaced by `to` once.
std::string changed(std::string text, std::string_view from, std::string_view to) {
  const auto at = text.find(from);
  // A piece that is not there is reported by its words first; replace then throws, as npos lies
  // past the end of the text.
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(EditText, ChangesAreRead) {
  const OwnRecipe before = full_recipe();
  std::string text = edit_text(before);
  text = changed(text, "Crème Brûlée\n", "  Crème brûlée for six  \n");
  text = changed(text, "Yield: 6 ramekins", "Yield: Makes 8 small ones");
  // The key is written in mixed case to show that case does not matter. 90 minutes are stored as
  // PT1H30M.
  text = changed(text, "Cook time: 1 h 5 min", "cook TIME: 90 minutes");
  text = changed(text, "Total time:", "Total time: 2 hrs, 5 mins");
  // The doubled and the trailing comma leave blank items, which must not become categories.
  text = changed(text, "Categories: Dessert, French", "Categories: Dessert,, Party ,");
  // Taking the whole line out must clear the author, not keep the old one.
  text = changed(text, "Author: Julia\n", "");
  // The new line begins with a tab and ends as on Windows, and neither may end up in the
  // ingredient.
  text = changed(text, "5 egg yolks\n", "5 egg yolks\n\t1 vanilla pod\r\n");
  // The note stands in the middle of the paragraph's edit, and the two lines below it must still
  // join into one step with one space between.
  text = changed(text, "Whisk, pour", "# a note to myself\nWhisk well,\n   pour");
  text = changed(text, "== Caramel ==", "==Caramel on top==");
  const EditRead read = read_edit_text(text, before);
  ASSERT_EQ(read.fault, "") << read.line;
  OwnRecipe after = before;
  after.name = "Crème brûlée for six";
  after.yield = "Makes 8 small ones";
  // Worked out from the new yield, "Makes 8 small ones", in place of the 6 from before.
  after.yield_count = 8;
  after.cook_time = "PT1H30M";
  after.total_time = "PT2H5M";
  after.categories = {"Dessert", "Party"};
  after.author = "";
  after.ingredients = {"2 cups cream", "5 egg yolks", "1 vanilla pod", "½ cup sugar"};
  after.method = {{"", {"Heat the oven to 325 °F.", "Whisk well, pour and bake 40 minutes."}},
                  {"Caramel on top", {"Sprinkle with sugar and burn it."}}};
  EXPECT_TRUE(read.recipe == after) << edit_text(read.recipe);
  // The same time in other words is the time as it was written.
  const OwnRecipe ninety = read.recipe;
  const EditRead again = read_edit_text(
      changed(edit_text(ninety), "Cook time: 1 h 30 min", "Cook time: 1h30m"), ninety);
  EXPECT_EQ(again.recipe.cook_time, "PT1H30M");
}

TEST(EditText, ATextThatBreaksARuleIsRefusedAtItsLine) {
  const OwnRecipe before = full_recipe();
  const std::string text = edit_text(before);
  const int title_line = 7, cook_line = 11, author_line = 15, ingredients_line = 18;
  const struct {
    std::string text;
    std::string_view fault;
    int line;
  } cases[] = {
      {changed(text, "Crème Brûlée\n", ""), "the recipe has no title", 0},
      {changed(text, "Crème Brûlée", "   "), "the recipe has no title", 0},
      {changed(changed(text, "2 cups cream\n5 egg yolks\n½ cup sugar\n", ""),
               text.substr(text.find("Method:\n")), "Method:\n"),
       "the recipe has neither ingredients nor steps", ingredients_line},
      {changed(text, "1 h 5 min", "soon"), "'soon' is not a time", cook_line},
      {changed(text, "1 h 5 min", "1.5 hours"), "'1.5 hours' is not a time", cook_line},
      {changed(text, "Crème Brûlée", "Crème\x1b[2J"), "a control character (^[)", title_line},
      {changed(text, "Crème Brûlée", "Crème\xc2\x9b"), "a control character (\\u009B)", title_line},
      {changed(text, "Crème Brûlée", "Cr\xe8me"), "a byte that is not UTF-8", title_line},
      {changed(text, "Author: Julia", "Julia's"), "this line is no part of the recipe",
       author_line},
      {changed(text, "Author: Julia", "Source: x"), "Source is given twice", author_line + 1},
  };
  for (const auto& c : cases) {
    const EditRead read = read_edit_text(c.text, before);
    // Each case gives just the start of its fault, so the advice that follows can be reworded
    // without touching the table.
    EXPECT_TRUE(read.fault.starts_with(c.fault)) << read.fault << "\n" << c.text;
    if (c.line > 0) {
      EXPECT_EQ(read.line, c.line) << c.fault;
    }
  }
}

TEST(Durations, WordsAndIso8601) {
  const struct {
    std::string_view text, iso, words;
  } cases[] = {
      {"PT15M", "PT15M", "15 min"},
      {"PT1H30M", "PT1H30M", "1 h 30 min"},
      {"PT90M", "PT1H30M", "1 h 30 min"},
      {"P1DT2H", "P1DT2H", "1 day 2 h"},
      {"PT45S", "PT45S", "45 s"},
      {"PT0M", "PT0M", "0 min"},
      {"1 hour and 5 minutes", "PT1H5M", ""},
      {"2 days", "P2D", ""},
      {"1h30m", "PT1H30M", ""},
      {"10 Min.", "PT10M", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(iso_duration(c.text).value_or("none"), c.iso) << c.text;
    // An empty words column marks a text in plain words, which duration_words does not read.
    if (!c.words.empty()) {
      EXPECT_EQ(duration_words(c.text).value_or("none"), c.words) << c.text;
    }
  }
  // In turn: no text, no number, no amount after P or PT, units out of order, a fraction, a number
  // without a unit, a unit without a number, and seven digits where six are the most.
  for (std::string_view no : {"", "soon", "P", "PT", "PT1M2H", "1.5 h", "5", "h", "PT9999999M"}) {
    EXPECT_FALSE(iso_duration(no)) << no;
  }
}

}  // namespace
}  // namespace shelf
