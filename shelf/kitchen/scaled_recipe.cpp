// Each line's marked ingredients are rewritten in place and the line laid out again.
#include "shelf/kitchen/scaled_recipe.h"

#include <cstdio>
#include <cstdlib>

#include "shelf/kitchen/scaling.h"

namespace shelf {

// The factor is printed as it was typed, so 1.5 stays "1.5" and is not turned into a fraction.
std::string scale_note(std::string_view factor_text) {
  return "Scaled by " + std::string(factor_text) +
         ": the pan size and the times are the original's.";
}

// The two notes exclude each other, one needing a factor above 1 and the other a factor below it;
// at exactly 1 the result is empty.
std::string piece_note(const catalogue::RecipeMarks& marks, Amount factor) {
  if (!marks.batches.empty() && factor > Amount(1)) {
    const std::int64_t batches = whole_things(factor, true);
    // The lines below the note already hold the scaled amounts. At 3 the 3 batches are each the
    // recipe as written; at 5/2 there are also 3, but each takes 1/3 of the amounts shown.
    const std::string each = Amount(batches) == factor
                                 ? ", one after another: "
                                 : ", each 1/" + std::to_string(batches) + " of these: ";
    return "Make " + std::to_string(batches) + " batches" + each + std::string(marks.batches);
  }
  if (!marks.one_piece.empty() && factor < Amount(1)) {
    return "Make the whole recipe, or " + std::string(marks.one_piece) + ".";
  }
  return {};
}

namespace {

// The words before the count of a yield, and the words after it that make
// the count an amount (dozens, pounds) rather than whole things.
constexpr std::string_view kYieldWords[] = {"Makes about ",  "makes about ", "Makes ", "makes ",
                                            "Serves about ", "Serves ",      "serves "};
// Compared as prefixes, so "doz" covers "doz." and "dozen", and "lb" covers "lbs.".
constexpr std::string_view kAmountWords[] = {"doz", "lb", "pound", "cup", "qt", "quart"};

// Half of 9 servings is 4 1/2 and becomes 5, while 3 1/2 dozen at 3 stays "10 1/2".
std::string scaled_count(Amount amount, bool whole) {
  return whole ? std::to_string(whole_count(amount)) : book_amount(amount);
}

}  // namespace

std::vector<Rewrite> yield_rewrites(std::string_view text, Amount factor) {
  // The first phrase of the list that occurs in the text decides, and at most one yield is
  // rewritten. The longer phrases must come first: "Makes " would also match "Makes about 3 doz."
  // and then find "about" where the number should be.
  for (std::string_view words : kYieldWords) {
    const std::size_t found = text.find(words);
    if (found == std::string_view::npos) continue;
    const std::size_t at = found + words.size();
    const auto low = read_amount(text.substr(at));
    if (!low) return {};
    std::size_t end = at + low->length;
    Amount high = low->amount;
    std::string_view joint;
    // A joint counts only if a number follows it; otherwise `end` stays behind the first number
    // and the rest of the text is untouched.
    for (std::string_view between : {" to ", "-"}) {
      if (text.substr(end, between.size()) != between) continue;
      if (const auto top = read_amount(text.substr(end + between.size()))) {
        high = top->amount;
        end += between.size() + top->length;
        joint = between;
      }
      break;
    }
    // Steps over the space before the unit. The min is needed where the number ends the text,
    // since substr throws when it starts past the end.
    const std::string_view after = text.substr(std::min(end + 1, text.size()));
    bool whole = true;
    for (std::string_view amount_word : kAmountWords)
      whole = whole && !after.starts_with(amount_word);
    std::string by = scaled_count(low->amount * factor, whole);
    if (!joint.empty()) by += std::string(joint) + scaled_count(high * factor, whole);
    // Only the numbers and their joint are replaced. "Serves 12 to 15." at 2 gives at 7 and length
    // 8, with "24 to 30" as the new text.
    return {{at, end - at, by}};
  }
  return {};
}

// The views stay good because a deque does not move its elements when it grows at the end; in a
// vector, growth would move short strings and leave the views dangling.
std::string_view ScaledRecipe::kept(std::string text) {
  return texts_.emplace_back(std::move(text));
}

ScaledRecipe::ScaledRecipe(const catalogue::Recipe& recipe, const catalogue::RecipeMarks& marks,
                           Amount factor, std::string_view factor_text) {
  const std::span<const catalogue::LineIngredients> by_line = marks.lines;
  lines_.push_back({kept(scale_note(factor_text)), 1, catalogue::Media::both});
  if (std::string note = piece_note(marks, factor); !note.empty()) {
    lines_.push_back({kept(std::move(note)), 1, catalogue::Media::both});
  }
  std::vector<std::string_view> ingredients;
  for (const catalogue::LineIngredients& line : by_line) {
    for (const catalogue::MarkedIngredient& ingredient : line)
      ingredients.push_back(ingredient.text);
  }
  // Gathered from the whole recipe before any line is rewritten, so that a unit brought in by
  // scaling is spelled alike on each line.
  const Spellings spellings = spellings_of(ingredients);
  for (std::size_t i = 0; i < recipe.lines.size(); ++i) {
    const catalogue::RecipeLine& line = recipe.lines[i];
    std::vector<Rewrite> rewrites;
    // Either list of marks may be shorter than the recipe's lines. Marked method amounts take the
    // place of the line's ingredients, and a line with neither goes to the layout without rewrites
    // for ingredients.
    const catalogue::LineIngredients amounts =
        i < marks.method_amounts.size() ? marks.method_amounts[i] : catalogue::LineIngredients{};
    for (const catalogue::MarkedIngredient& ingredient : !amounts.empty() ? amounts
                                                         : i < by_line.size()
                                                             ? by_line[i]
                                                             : catalogue::LineIngredients{}) {
      // Marks give columns on the page, rewrites need offsets in the text: in a line that starts
      // at column 3, an ingredient at column 34 is at offset 31.
      const std::size_t at = static_cast<std::size_t>(ingredient.column - line.column);
      // A mark out of step with its text would put an amount over the wrong words, so the program
      // stops here.
      if (line.text.substr(at, ingredient.text.size()) != ingredient.text) {
        std::fprintf(stderr, "shelf: the ingredient '%.*s' is not where its mark says\n",
                     static_cast<int>(ingredient.text.size()), ingredient.text.data());
        std::abort();
      }
      rewrites.push_back(
          {at, ingredient.text.size(),
           scaled_ingredient(ingredient.text, factor,
                             ingredient.whole_count ? Count::whole : Count::any, spellings)});
    }
    if (!marks.yield.empty()) {
      // What it makes, where it stands before the line's first amount or after its last.
      for (Rewrite& rewrite : yield_rewrites(line.text, factor)) {
        // front() and back() are the outermost rewrites only while a line's marks run from left to
        // right. In "Makes 4-5. For drop biscuits use 1/3 cup milk" the yield goes in front of the
        // marked milk.
        const bool before = rewrites.empty() || rewrite.at + rewrite.length <= rewrites.front().at;
        const bool after =
            rewrites.empty() || rewrite.at >= rewrites.back().at + rewrites.back().length;
        if (before)
          rewrites.insert(rewrites.begin(), std::move(rewrite));
        else if (after)
          rewrites.push_back(std::move(rewrite));
      }
    }
    // One line may come back as several when a grown column no longer fits; each piece keeps the
    // column and media of its source.
    for (std::string& text : laid_out(line.text, line.column, rewrites)) {
      lines_.push_back({kept(std::move(text)), line.column, line.media});
    }
  }
  // Set last, when lines_ is complete: a line pushed after this could be missed, or could move the
  // storage that recipe_ refers to.
  recipe_ = {recipe.menu_title, recipe.title, recipe.title_column, recipe.underline_length, lines_};
}

}  // namespace shelf
