// The method of a recipe: a hand-made recipe that shows each rule, and every
// recipe of the book held to its lines: nothing of the method lost or
// repeated, no step cut mid-sentence or a bare heading, every part a step.
#include "shelf/formats/method.h"

#include <gtest/gtest.h>

#include <cctype>

#include "shelf/library/library.h"
#include "shelf/library/names.h"

namespace shelf {
namespace {

using catalogue::LineIngredients;
using catalogue::MarkedIngredient;
using catalogue::Media;
using catalogue::RecipeLine;

// The words of a text: its runs of letters and digits.
std::vector<std::string> words_of(std::string_view text) {
  // The blank added at the end closes the last word inside the loop. Anything but a letter or
  // digit parts words, so "1/2 cup" gives "1", "2" and "cup".
  std::vector<std::string> words;
  std::string word;
  for (char c : std::string(text) + " ") {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// One string for each step, in order, with its part's heading and a LIST mark in front, so a step
// under the wrong part or of the wrong kind shows in a plain comparison.
std::vector<std::string> shown(const std::vector<RecipePart>& parts) {
  std::vector<std::string> out;
  for (const RecipePart& part : parts) {
    for (const Step& step : part.steps) {
      out.push_back((part.name.empty() ? "" : part.name + ": ") + (step.list_only ? "LIST " : "") +
                    step_text(step));
    }
  }
  return out;
}

TEST(Method, StepsTakeTheIngredientsTheyNameAndPartsTheirHeadings) {
  // The number is a column on the same scale as the line's own: in a line at column 1, "1 cup
  // Sugar" at 19 begins 18 characters in, after "1/2 cup Butter" (14) and four blanks. A wrong
  // column would cut the line in the wrong place.
  constexpr MarkedIngredient listed[] = {
      {"1/2 cup Butter", 1}, {"1 cup Sugar", 19}, {"2 Eggs", 1},         {"1 cup Flour", 1},
      {"1 tesp. Salt", 13},  {"1 cup Milk", 6},   {"1 tblsp. Water", 1}, {"3 Apples", 1},
      {"1 Egg", 1},          {"24 Kisses", 8},
  };
  const RecipeLine lines[] = {
      {"", 1, Media::screen_only},
      {"3 Apples", 1, Media::both},  // a list no step names
      {"CREAM", 1, Media::both},
      {"1/2 cup Butter    1 cup Sugar", 1, Media::both},
      {"2 Eggs,one at a time", 1, Media::both},
      {"Beat,add", 1, Media::both},
      {"1 cup Flour,1 tesp. Salt with", 1, Media::both},
      {"the Milk.Bake,", 1, Media::both},
      {"with 1 cup Milk.", 1, Media::both},
      {"", 1, Media::both},
      {"**TOPPING**", 29, Media::screen_only},
      {"  TOPPING  ", 1, Media::paper_only},
      {"***********", 1, Media::paper_only},
      {"1 tblsp. Water", 1, Media::both},
      {"Boil and pour over.", 1, Media::both},
      {"", 1, Media::both},
      {"1 Egg", 1, Media::both},
      {"TO TOP 24 Kisses", 1, Media::both},
      {"Press in at once.", 1, Media::both},
  };
  // One entry for each of the lines above, screen-only and empty ones too, because recipe_method
  // looks up the marks by the line's index in the recipe. {listed + 3, 2} gives Flour and Salt to
  // index 6.
  const LineIngredients by_line[] = {
      {},
      {listed + 7, 1},
      {},
      {listed, 2},
      {listed + 2, 1},
      {},
      {listed + 3, 2},
      {},
      {listed + 5, 1},
      {},
      {},
      {},
      {},
      {listed + 6, 1},
      {},
      {},
      {listed + 8, 1},
      {listed + 9, 1},
      {},
  };
  // An index into `lines`, counted from 0: the heading printed on paper, not the one for the
  // screen at 10.
  constexpr int headings[] = {11};
  const catalogue::Recipe recipe{"X", "X", 1, 1, lines};
  const catalogue::RecipeMarks marks{by_line, headings, ""};
  // The Eggs step gets its full stop because "Beat" begins with a capital and so ends the list,
  // while "the Milk.Bake," begins small and carries the sentence on. The empty line after "Boil
  // and pour over." closes the part as well, so the Egg list stands under no heading. "TO TOP 24
  // Kisses" is ended, with a full stop added, because "Press" begins anew.
  EXPECT_EQ(shown(recipe_method(recipe, marks)),
            (std::vector<std::string>{
                "LIST 3 Apples",
                "CREAM 1/2 cup Butter, 1 cup Sugar, 2 Eggs,one at a time.",
                "Beat,add 1 cup Flour, 1 tesp. Salt with the Milk.Bake, with 1 cup Milk.",
                "TOPPING: LIST 1 tblsp. Water",
                "TOPPING: Boil and pour over.",
                "LIST 1 Egg",
                "TO TOP 24 Kisses.",
                "Press in at once.",
            }));
}

// The words of the method, as the recipe files mark it: the lines' words
// that are not ingredients, in order, the headings' words included.
std::vector<std::string> method_words(const catalogue::Recipe& recipe,
                                      const catalogue::RecipeMarks& marks) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < recipe.lines.size(); ++i) {
    const RecipeLine& line = recipe.lines[i];
    if (!line.on_paper()) continue;
    std::string text(line.text);
    for (const MarkedIngredient& ingredient : marks.lines[i]) {
      const auto at = static_cast<std::size_t>(ingredient.column - line.column);
      // Blanks of the same length take the ingredient's place, so the columns of later ingredients
      // on the line still hold.
      text.replace(at, ingredient.text.size(), ingredient.text.size(), ' ');
    }
    for (const std::string& word : words_of(text)) words.push_back(word);
  }
  return words;
}

bool ends_sentence(const std::string& text) {
  std::string_view t = text;
  // Only one closing bracket is looked behind, and no blanks are trimmed, since step_text has
  // already taken them off.
  if (t.ends_with(")")) t.remove_suffix(1);
  return t.ends_with(".") || t.ends_with("!") || t.ends_with("?");
}

// Each recipe's words and ingredients are gathered again from its steps, then compared with what
// its marked lines hold.
TEST(Method, EveryRecipesMethodIsWholeInItsSteps) {
  int steps = 0, sections = 0;
  for (const RecipeRef& ref : the_book().all_recipes()) {
    const catalogue::RecipeMarks& marks = catalogue::recipe_marks(ref.category, ref.number);
    const auto parts = recipe_method(*ref.recipe, marks);
    const std::string where = ref.name() + " " + std::string(ref.recipe->title);
    std::vector<std::string> words;
    std::vector<std::string_view> ingredients;
    bool any_step = false;
    for (const RecipePart& part : parts) {
      // The heading's words go in before those of its steps, as they stand on paper; method_words
      // counts them too.
      for (const std::string& word : words_of(part.name)) words.push_back(word);
      bool has_step = false;
      for (const Step& step : part.steps) {
        std::string text;
        bool names_ingredient = false;
        for (const StepPiece& piece : step.pieces) {
          if (piece.ingredient) {
            ingredients.push_back(piece.ingredient->text);
            names_ingredient = true;
          } else {
            // The commas, blanks and full stops the method puts in hold no letter or digit, so
            // they add no words here.
            text += piece.text;
          }
        }
        for (const std::string& word : words_of(text)) words.push_back(word);
        // Words beside the ingredients of a list are already counted above; only the checks on
        // sentences pass a list over.
        if (step.list_only) continue;
        has_step = true;
        ++steps;
        const std::string whole = step_text(step);
        EXPECT_TRUE(ends_sentence(whole)) << where << ": a step ends mid-sentence: " << whole;
        bool capitals = true;
        for (char c : whole) capitals = capitals && !std::islower(static_cast<unsigned char>(c));
        EXPECT_FALSE(capitals && !names_ingredient) << where << ": a bare heading: " << whole;
      }
      // A part without a name may be empty, as when a recipe begins with a heading. A part under a
      // heading needs a step that is more than a list.
      EXPECT_TRUE(has_step || (part.name.empty() && part.steps.empty()))
          << where << ": the part " << part.name << " has no step";
      sections += part.name.empty() ? 0 : 1;
      any_step = any_step || has_step;
    }
    EXPECT_TRUE(any_step) << where;
    // Order counts as well as number, so a word moved to another step fails like one lost or
    // written twice.
    EXPECT_EQ(words, method_words(*ref.recipe, marks)) << where;
    // Every ingredient stands in the method once, in a step or a list.
    EXPECT_EQ(ingredients, catalogue::paper_ingredients(*ref.recipe, marks.lines)) << where;
  }
  std::printf("%d steps, %d parts under a heading\n", steps, sections);
}

}  // namespace
}  // namespace shelf
