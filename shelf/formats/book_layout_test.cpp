// The book's form of recipes with real sites' Unicode: every line within 76
// display columns, cut only between characters, a wrapped ingredient one
// ingredient, and the title in capitals in any script.
#include "shelf/formats/book_layout.h"

#include <gtest/gtest.h>

#include "shelf/formats/shown_text.h"
#include "shelf/formats/utf8.h"
#include "shelf/formats/wrapping.h"

namespace shelf {
namespace {

// Whether the text is whole UTF-8, so no line was cut inside a character.
bool whole_utf8(std::string_view text) {
  // Each step moves on by the length the decoder reports, so a lead byte cut off from its
  // character, or a continuation byte left at the start of a line, is met as an invalid character.
  // An empty text passes.
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = utf8_char_at(text, at);
    if (!c.valid) return false;
    at += c.length;
  }
  return true;
}

TEST(BookLayout, DisplayWidthCountsColumns) {
  // Twelve characters, though the three accented letters take two bytes each, so a count of bytes
  // would give 15.
  EXPECT_EQ(display_width("crème brûlée"), 12u);
  EXPECT_EQ(display_width("e\u0301"), 1u);          // a combining accent takes none
  EXPECT_EQ(display_width("月饼"), 4u);             // wide characters take two
  // Two columns for the emoji, one for the blank and four for the letters.
  EXPECT_EQ(display_width("\U0001F370 cake"), 7u);  // so does an emoji
}

// One case of the table: `what` only labels a failure, and `title` is the expected result rather
// than input.
struct Shape {
  const char* what;
  OwnRecipe recipe;
  const char* title;  // in capitals
};

OwnRecipe recipe_of(std::string name, std::vector<std::string> ingredients,
                    std::vector<std::string> steps) {
  OwnRecipe r;
  r.name = std::move(name);
  r.ingredients = std::move(ingredients);
  // The one part has no heading, so the layout writes no heading line for it, only an empty line
  // between ingredients and steps where there are ingredients.
  r.method = {{"", std::move(steps)}};
  return r;
}

std::string repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(BookLayout, EveryLineFitsWhateverTheScript) {
  // Several texts run past 76 columns without a blank (100 accented letters, 50 emoji at two
  // columns each, a 90-column word), so they can't be broken between words and have to be cut
  // inside the run.
  const Shape shapes[] = {
      {"a Chinese title", recipe_of("广式月饼", {"低筋面粉 200克"}, {repeated("搅拌均匀，", 20)}),
       "广式月饼"},
      {"accents", recipe_of("Crème brûlée", {"4 jaunes d'œufs"}, {"Cuire."}), "CRÈME BRÛLÉE"},
      {"Greek and Cyrillic", recipe_of("γλυκό Пирог", {"1 egg"}, {"Bake."}), "ΓΛΥΚΌ ПИРОГ"},
      {"a 200-character ingredient",
       recipe_of("Bread", {"2 cups " + repeated("very fine ", 19) + "flour"}, {"Bake."}), "BREAD"},
      {"combining accents",
       recipe_of("Cre\u0300me", {repeated("cre\u0300me ", 15)}, {repeated("e\u0301", 100)}),
       "CRE\u0300ME"},
      {"a 90-column word", recipe_of("Pie", {"1 egg"}, {std::string(90, 'w')}), "PIE"},
      {"an emoji", recipe_of("\U0001F370 Cake", {"1 egg"}, {repeated("\U0001F370", 50)}),
       "\U0001F370 CAKE"},
  };
  for (const Shape& shape : shapes) {
    const BookRecipe book = book_layout(shape.recipe);
    EXPECT_EQ(book.title, shape.title) << shape.what;
    // The column follows the display width, not the bytes: the four wide characters of the Chinese
    // title take 8 columns, half is 4, and the title starts at column 36.
    EXPECT_EQ(book.title_column, centred_column(display_width(shape.title))) << shape.what;
    int ingredients = 0;
    for (const BookLine& line : book.lines) {
      EXPECT_LE(display_width(line.text), 76u) << shape.what << ": " << line.text;
      EXPECT_TRUE(whole_utf8(line.text)) << shape.what;
      // Only the later lines of a wrapped ingredient may begin with a blank, their hanging indent.
      EXPECT_FALSE(line.text.starts_with(' ') && !line.continued) << shape.what;
      // Counting first lines alone makes a wrapped ingredient count once, so the total can be
      // compared with the recipe's own list.
      ingredients += line.ingredient && !line.continued ? 1 : 0;
    }
    EXPECT_EQ(ingredients, static_cast<int>(shape.recipe.ingredients.size())) << shape.what;
  }
}

TEST(BookLayout, AWrappedIngredientGoesOnIndented) {
  // This is 7 + 190 + 5 = 202 columns. A first line of 76 and a later one of 74 beside its indent
  // hold 150, so a third line is needed and "3 eggs" lands at index 3.
  const std::string long_one = "2 cups " + repeated("very fine ", 19) + "flour";
  const BookRecipe book = book_layout(recipe_of("Bread", {long_one, "3 eggs"}, {"Bake."}));
  ASSERT_GE(book.lines.size(), 4u);
  EXPECT_TRUE(book.lines[0].ingredient && !book.lines[0].continued);
  EXPECT_TRUE(book.lines[1].ingredient && book.lines[1].continued);
  EXPECT_TRUE(book.lines[1].text.starts_with("  very"));
  EXPECT_TRUE(book.lines[2].ingredient && book.lines[2].continued);
  EXPECT_EQ(book.lines[3].text, "3 eggs");
  EXPECT_TRUE(book.lines[3].whole_counts);
  std::string joined = book.lines[0].text;
  // Dropping the two blanks of the indent and putting back the one blank lost at each break must
  // give the ingredient again, which shows that wrapping loses no word.
  for (int i : {1, 2}) joined += " " + book.lines[i].text.substr(2);
  EXPECT_EQ(joined, long_one);
}

TEST(BookLayout, ALongWordIsCutBetweenCharacters) {
  // 38 wide characters fill a line; the marks stay with their letters.
  const BookRecipe wide = book_layout(recipe_of("Tea", {}, {repeated("茶", 40)}));
  // Without ingredients no empty line comes first, so the step starts at index 0; its 40
  // characters take 80 columns.
  ASSERT_EQ(wide.lines.size(), 2u);
  EXPECT_EQ(wide.lines[0].text, repeated("茶", 38));
  EXPECT_EQ(wide.lines[1].text, repeated("茶", 2));
  const BookRecipe marks = book_layout(recipe_of("Tea", {}, {repeated("e\u0301", 80)}));
  ASSERT_EQ(marks.lines.size(), 2u);
  EXPECT_EQ(marks.lines[0].text, repeated("e\u0301", 76));
}

TEST(BookLayout, StepsSectionsUnitsAndTheYield) {
  // One unit has its stop and the other has none; both must come out with exactly one.
  OwnRecipe r = recipe_of("Scones", {"1 tsp. salt", "½ tbsp sugar"}, {"Mix.", "Bake."});
  r.method.push_back({"Glaze", {"Brush with cream."}});
  r.yield = "8 scones";
  const BookRecipe book = book_layout(r);
  std::vector<std::string> texts;
  for (const BookLine& line : book.lines) texts.push_back(line.text);
  // An empty line goes before each part of the method, but none before the yield, which follows
  // the last step directly.
  EXPECT_EQ(texts, (std::vector<std::string>{"1 tesp. salt", "½ tblsp. sugar", "", "Mix.", "Bake.",
                                             "", "Glaze", "Brush with cream.", "Makes 8 scones."}));
  EXPECT_TRUE(book.lines[6].heading);
  // The count is kept as the recipe gives it, without the "Makes" and the stop that its line gets.
  EXPECT_EQ(book.yield, "8 scones");
  // For an ASCII output the texts are written as the book writes them.
  EXPECT_EQ(book_layout(r, Charset::ascii).lines[1].text, "1/2 tblsp. sugar");
  EXPECT_EQ(book_layout(recipe_of("Crème brûlée", {}, {"x"}), Charset::ascii).title,
            "CREME BRULEE");
}

TEST(BookLayout, ControlCharactersAreShownNeverKept) {
  // The last text is split in two literals because a hex escape takes in every hex digit after it:
  // written in one, \x9b would swallow the 2.
  const OwnRecipe r = recipe_of("Cake\x1b]0;owned\x07", {"1 egg\r"},
                                {"Mix\xc2\x9b"
                                 "2J."});
  const BookRecipe book = book_layout(r);
  // The controls are made visible before the title is put in capitals, so the escape and the bell
  // are already plain characters by then.
  EXPECT_EQ(book.title, "CAKE^[]0;OWNED^G");
  EXPECT_EQ(book.lines[0].text, "1 egg^M");
  EXPECT_EQ(book.lines[2].text, "Mix\\u009B2J.");
  for (const BookLine& line : book.lines) EXPECT_FALSE(holds_control(line.text));
}

}  // namespace
}  // namespace shelf
