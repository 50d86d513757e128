// Reading recipes from JSON-LD and web pages, and laying them out in the
// book's form: the characters outside ASCII, the markup, the wrapping, the
// units, and the files that hold no recipe or a damaged one.
#include <gtest/gtest.h>

#include "catalogue/recipe_file.h"
#include "shelf/formats/ascii_folding.h"
#include "shelf/formats/book_layout.h"
#include "shelf/formats/json_ld_reading.h"
#include "shelf/formats/plain_text.h"
#include "shelf/formats/wrapping.h"
#include "shelf/library/own_collection.h"

namespace shelf {
namespace {

TEST(Import, CharactersOutsideAsciiAreWrittenAsTheBookWould) {
  struct Case {
    const char* utf8;
    const char* ascii;
  };
  const Case cases[] = {
      {"1\u00BD cups", "1 1/2 cups"},
      {"\u00BE cup", "3/4 cup"},
      {"2\u2153cups", "2 1/3 cups"},
      {"Bake at 350\u00B0F", "Bake at 350 degrees F"},
      {"350 \u00B0F", "350 degrees F"},
      {"180\u2103", "180 degrees C"},
      {"Cr\u00E8me br\u00FBl\u00E9e", "Creme brulee"},
      {"Stra\u00DFe, \u0141\u00F3d\u017A, \u0152uf", "Strasse, Lodz, OEuf"},
      {"Grandma\u2019s \u201Cbest\u201D pie", "Grandma's \"best\" pie"},
      {"10\u201312 min \u2014 or more\u2026", "10-12 min - or more..."},
      {"a\u00A0b\tc\rd\ne", "a b c d\ne"},
      {"9\u00D713 pan", "9x13 pan"},
      {"\u00AEsoft\u00ADened", "softened"},
      {"\xE4\xB8\xAD cake \xF0\x9F\x8E\x82", "? cake ?"},
      {"bad \xC3 byte \xFF\xFE and \xED\xA0\x80", "bad ? byte ?? and ???"},
  };
  for (const Case& c : cases) EXPECT_EQ(book_ascii(c.utf8), c.ascii) << c.utf8;
}

TEST(Import, MarkupIsTakenOutAndParagraphsKept) {
  struct Case {
    const char* text;
    std::vector<std::string> paragraphs;
  };
  // Ends of paragraphs, list items, <br/> and line feeds divide the text; inline tags such as <b>
  // vanish without a break. What is no markup stays as typed: a lone "&", a "<" before a blank, an
  // unknown reference. The reference to character 0 becomes U+FFFD, and blank text gives no
  // paragraph at all.
  const Case cases[] = {
      {"Mix &amp; stir", {"Mix & stir"}},
      {"1&frac12; cups &#189; &#xBD;", {"1\u00BD cups \u00BD \u00BD"}},
      {"<p>Cream the butter.</p><p>Add <b>eggs</b>.</p>", {"Cream the butter.", "Add eggs."}},
      {"Step one.<br/>Step two.\n\n  Step   three. ", {"Step one.", "Step two.", "Step three."}},
      {"<ol><li>One</li><li>Two</li></ol>", {"One", "Two"}},
      {"M & M's, 2 < 3 &unknown; &#0;", {"M & M's, 2 < 3 &unknown; \uFFFD"}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(plain_paragraphs(c.text), c.paragraphs) << c.text;
}

TEST(Import, ParagraphsWrapAtBlanksIntoLinesOfTheWidth) {
  struct Case {
    const char* text;
    std::size_t width;
    std::vector<std::string> lines;
  };
  // The width is inclusive: the 16 characters of "Cream the butter" stay whole at 16 and break at
  // 15. A word longer than the width is cut into full pieces, 18 letters at width 6 giving three.
  // Empty text gives no lines, so a caller wanting the first one must check that there is one.
  const Case cases[] = {
      {"Cream the butter and sugar", 10, {"Cream the", "butter and", "sugar"}},
      {"Cream the butter", 16, {"Cream the butter"}},
      {"Cream the butter", 15, {"Cream the", "butter"}},
      {"a verylongwordindeed b", 6, {"a", "verylo", "ngword", "indeed", "b"}},
      {"  spaced   out  ", 76, {"spaced out"}},
      {"", 76, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, c.width), c.lines) << c.text;
}

TEST(Import, UnitsAreTheBooksAndTitlesAreCentred) {
  struct Case {
    const char* text;
    const char* book;
  };
  // Units match as whole words in either case, so "tspn" is left alone. A full stop already there
  // is taken into the unit, which keeps "tsp." from ending in two.
  const Case cases[] = {
      {"1 tsp. Salt", "1 tesp. Salt"},
      {"2 Tbsp butter", "2 tblsp. butter"},
      {"1/2 TSP.", "1/2 tesp."},
      {"tsp", "tesp."},
      {"1 tspn and tbspx", "1 tspn and tbspx"},
      {"a tsp, a tbsp.", "a tesp., a tblsp."},
  };
  for (const Case& c : cases) EXPECT_EQ(book_units(c.text), c.book) << c.text;
  // The columns expected are half of what 80 leaves beside the title, rounded down: (80 - 15) / 2
  // = 32.
  EXPECT_EQ(centred_column(15), 32);  // as 55 of the book's titles
  EXPECT_EQ(centred_column(11), 34);
  EXPECT_EQ(centred_column(76), 2);
}

// Every line of the laid-out recipe printable ASCII within the book's width.
void expect_book_lines(const BookRecipe& book) {
  EXPECT_TRUE(catalogue::is_printable_ascii(book.title)) << book.title;
  for (const BookLine& line : book.lines) {
    // The size in bytes serves as the width in columns because the next check holds the line to
    // ASCII.
    EXPECT_LE(line.text.size(), 76u) << line.text;
    EXPECT_TRUE(catalogue::is_printable_ascii(line.text)) << line.text;
  }
}

TEST(Import, ARecipeIsLaidOutInTheBooksForm) {
  const char* json = R"({
    "@context": "https://schema.org", "@type": "Recipe",
    "name": "Grandma\u2019s Cr\u00E8me Br\u00FBl\u00E9e",
    "recipeCategory": ["Dessert"],
    "recipeYield": ["6", "6 ramekins"],
    "recipeIngredient": ["2 cups heavy cream", "\u00BD cup sugar, divided", "1 tsp. vanilla", "",
                         "6 Egg yolks", "Eggplant"],
    "recipeInstructions": [
      {"@type": "HowToStep", "text": "Heat the oven to 325\u00B0F."},
      {"@type": "HowToSection", "name": "The custard", "itemListElement": [
        {"@type": "HowToStep", "text": "Whisk the cream, sugar and vanilla together until the sugar is gone, then pour into the ramekins."},
        {"@type": "HowToStep", "name": "Bake 40 min."}]},
      "Chill 2 hours."]})";
  const ReadRecipes read = read_json_ld(json);
  ASSERT_EQ(read.fault, "");
  ASSERT_EQ(read.recipes.size(), 1u);
  const BookRecipe book = book_layout(read.recipes[0], Charset::ascii);
  EXPECT_EQ(book.title, "GRANDMA'S CREME BRULEE");
  EXPECT_EQ(book.title_column, 29);
  // Of the yields listed, the bare "6" is passed over for the one that says what is made.
  EXPECT_EQ(book.yield, "6 ramekins");
  std::vector<std::string> lines;
  // Each line is shown with one mark for its kind, so a wrong flag fails the same comparison as a
  // wrong text. The whole count is asked first and wins over the plain ingredient mark.
  for (const BookLine& line : book.lines) {
    lines.push_back((line.whole_counts ? "!"
                     : line.ingredient ? "+"
                     : line.heading    ? "="
                                       : " ") +
                    line.text);
  }
  // The empty ingredient is dropped, and "Eggplant" is not taken for eggs to be counted whole. A
  // step with only a name uses it as its text. The custard's first line ends at 73 columns, as
  // "pour" would bring it to 78, over the 76 allowed.
  const std::vector<std::string> expected = {
      "+2 cups heavy cream",
      "+1/2 cup sugar, divided",
      "+1 tesp. vanilla",
      "!6 Egg yolks",
      "+Eggplant",
      " ",
      " Heat the oven to 325 degrees F.",
      " ",
      "=The custard",
      " Whisk the cream, sugar and vanilla together until the sugar is gone, then",
      " pour into the ramekins.",
      " Bake 40 min.",
      " ",
      " Chill 2 hours.",
      " Makes 6 ramekins.",
  };
  EXPECT_EQ(lines, expected);
  expect_book_lines(book);
  // As the own collection gives it to the commands: each ingredient line one
  // ingredient, the eggs whole, the headings and the yield marked.
  const OwnCollection own({4}, {book});
  // The category finds its single recipe at 1, while recipe_marks takes the number 4 given to the
  // collection.
  const catalogue::Recipe& recipe = own.category().recipe(1);
  EXPECT_EQ(recipe.title, "GRANDMA'S CREME BRULEE");
  ASSERT_EQ(recipe.lines.size(), expected.size());
  const catalogue::RecipeMarks& marks = own.recipe_marks(4);
  // The comma in "sugar, divided" must not split the line in two. ASSERT stops the test here if
  // the list is empty, before its first element is read.
  ASSERT_EQ(marks.lines[1].size(), 1u);
  EXPECT_EQ(marks.lines[1][0].text, "1/2 cup sugar, divided");
  EXPECT_TRUE(marks.lines[3][0].whole_count);
  EXPECT_TRUE(marks.lines[5].empty());
  // Headings are kept as line indexes counted from 0: five ingredients, a blank, the oven step and
  // a blank put "The custard" at 8.
  EXPECT_EQ(std::vector<int>(marks.headings.begin(), marks.headings.end()), std::vector<int>{8});
  EXPECT_EQ(marks.yield, "6 ramekins");
}

TEST(Import, LongTitlesAndLinesKeepTheWidth) {
  OwnRecipe recipe;
  // The name is 81 characters long, so the title is cut at the blank and the second word dropped
  // whole, not broken to fill the line.
  recipe.name = std::string(30, 'a') + " " + std::string(50, 'b');
  recipe.ingredients = {std::string(100, 'x')};
  recipe.method = {{"", {std::string(80, 'y') + " z"}}};
  recipe.yield = "Makes 2 loaves";
  const BookRecipe book = book_layout(recipe);
  EXPECT_EQ(book.title, std::string(30, 'A'));
  expect_book_lines(book);
  // A yield the method already says is not said twice.
  recipe.method = {{"", {"Bake 1 hour. Makes 2 loaves."}}};
  // A yield line would come last, as it does in the test above, so finding the step there shows
  // that none was added.
  EXPECT_EQ(book_layout(recipe).lines.back().text, "Bake 1 hour. Makes 2 loaves.");
}

// The fault is checked with EXPECT because ASSERT returns without a value, which does not compile
// in a function that returns one.
std::vector<std::string> names_read(std::string_view contents) {
  const ReadRecipes read = read_json_ld(contents);
  EXPECT_EQ(read.fault, "") << contents;
  std::vector<std::string> names;
  for (const OwnRecipe& r : read.recipes) names.push_back(r.name);
  return names;
}

TEST(Import, RecipesAreFoundWhereExportsAndPagesPutThem) {
  const std::string one = R"({"@type":"Recipe","name":"One","recipeIngredient":["1 egg"]})";
  // The type may be a list with Recipe among others. The \n is JSON's escape here, and the line
  // feed it becomes divides the single instruction text into two steps.
  const std::string two =
      R"({"@type":["Recipe","NewsArticle"],"name":"Two","recipeInstructions":"Mix.\nBake."})";
  EXPECT_EQ(names_read(one), std::vector<std::string>{"One"});
  EXPECT_EQ(names_read("[" + one + "," + two + "]"), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(
      names_read(R"({"@context":"https://schema.org","@graph":[{"@type":"WebPage"},)" + one + "]}"),
      std::vector<std::string>{"One"});
  EXPECT_EQ(names_read(R"({"@type":"WebPage","mainEntity":)" + two + "}"),
            std::vector<std::string>{"Two"});
  EXPECT_EQ(
      names_read(
          R"({"@type":"http://schema.org/Recipe","name":"Three","recipeIngredient":"1 egg"})"),
      std::vector<std::string>{"Three"});
  // The plain script has no JSON-LD type and is skipped; tag names match in either case and the
  // type in either kind of quotes. The Organization block holds no recipe, yet is no fault while
  // another block has one.
  const std::string page =
      "<!DOCTYPE html><html><head><script src=x.js></script>"
      "<SCRIPT type=\"application/ld+json\">{\"@type\":\"Organization\"}</SCRIPT>"
      "<script type='application/ld+json'>" +
      two +
      "</script>"
      "</head><body><p>Two</p></body></html>";
  EXPECT_EQ(names_read(page), std::vector<std::string>{"Two"});
  const ReadRecipes read = read_json_ld(two);
  ASSERT_EQ(read.recipes.size(), 1u);
  EXPECT_EQ(read.recipes[0].method.at(0).steps, (std::vector<std::string>{"Mix.", "Bake."}));
  // A yield given as a JSON number is read as text. With at(0), an empty list throws and fails the
  // test instead of being read out of bounds.
  EXPECT_EQ(
      read_json_ld(R"({"@type":"Recipe","name":"Y","recipeYield":12,"recipeIngredient":["a"]})")
          .recipes.at(0)
          .yield,
      "12");
}

TEST(Import, AFileWithoutARecipeOrDamagedSaysWhatIsWrong) {
  struct Case {
    const char* contents;
    const char* fault;
  };
  // Lines and columns count from 1 and point at the character that cannot stand there, such as the
  // "}" in column 10. Inside a page they count from the start of the script's text, so "{oops"
  // fails at column 2. An empty list is valid and merely holds no recipe, while a bare string or
  // number is refused as a form.
  const Case cases[] = {
      {"", "is damaged JSON at line 1, column 1"},
      {"{\"@type\": \"Recipe\",\n \"name\": }", "is damaged JSON at line 2, column 10"},
      {"\"just a string\"", "is not JSON-LD"},
      {"42", "is not JSON-LD"},
      {"{\"@type\": \"Person\", \"name\": \"Me\"}", "holds no schema.org Recipe"},
      {"[]", "holds no schema.org Recipe"},
      {"<html><body>No data</body></html>", "is a web page with no JSON-LD script"},
      {"<html><script type=\"application/ld+json\">{oops</script></html>",
       "its JSON-LD script is damaged JSON at line 1, column 2"},
      {"{\"@type\": \"Recipe\", \"recipeIngredient\": [\"1 egg\"]}", "a Recipe has no name"},
      {"{\"@type\": \"Recipe\", \"name\": \"Air\"}",
       "the Recipe 'Air' has neither ingredients nor instructions"},
      {"[1, 9E9999]", "is damaged JSON: it holds a number too large to read"},
  };
  for (const Case& c : cases) {
    const ReadRecipes read = read_json_ld(c.contents);
    EXPECT_EQ(read.fault, c.fault) << c.contents;
    // A fault comes with no recipes, even for "Air", whose name could be read.
    EXPECT_TRUE(read.recipes.empty()) << c.contents;
  }
}

}  // namespace
}  // namespace shelf
