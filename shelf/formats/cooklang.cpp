// Written from the recipe's method, each ingredient cut into its parts.
#include "shelf/formats/cooklang.h"

#include <cctype>

#include "catalogue/ingredient_parts.h"
#include "shelf/formats/method.h"
#include "shelf/formats/shown_text.h"
#include "shelf/library/library.h"

namespace shelf {

namespace {

// A unit as Cooklang files write it: its usual spelling, lower case, no stop.
std::string cooklang_unit(std::string_view unit) {
  // The spelling is settled first; then every stop is left out and the letters are lowered, so a
  // unit spelled "Tbsp." would become "tbsp".
  std::string out;
  for (char c : catalogue::usual_unit(unit)) {
    if (c != '.') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// "@Brown Sugar{1%cup}(packed)", "@Eggs{2}", "@Dash of Salt{}".
std::string marked(std::string_view ingredient) {
  const catalogue::IngredientParts parts = catalogue::split_ingredient(ingredient);
  // The braces are written even around nothing, because in Cooklang they mark where a name of
  // several words ends.
  std::string out = "@" + parts.name + "{" + parts.amount;
  if (!parts.unit.empty()) out += "%" + cooklang_unit(parts.unit);
  out += "}";
  if (!parts.note.empty()) out += "(" + catalogue::with_usual_units(parts.note) + ")";
  return out;
}

std::string paragraph(const Step& step) {
  Step written;
  for (const StepPiece& piece : step.pieces) {
    // An ingredient's text is already marked here, so the new piece gets a null ingredient; the
    // given step stays untouched.
    written.pieces.push_back(
        {piece.ingredient ? marked(piece.text) : catalogue::with_usual_units(piece.text), nullptr});
  }
  return step_text(written);
}

}  // namespace

std::string cooklang_file_name(const RecipeRef& ref) {
  // A number below ten gets a zero in front, so that file names sort in the order of the numbers.
  // Recipe 29 of the cakes, CARROT CAKE, becomes "cakes-29-carrot-cake.cook".
  std::string name = std::string(category_name(ref.category).word) + "-" +
                     (ref.number < 10 ? "0" : "") + std::to_string(ref.number) + "-";
  for (char c : ref.recipe->title) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) && u < 128) {
      name += static_cast<char>(std::tolower(u));
    } else if (name.back() != '-') {
      // A run of other characters gives one hyphen, and none at the start of the title, since the
      // prefix already ends in one.
      name += '-';
    }
  }
  while (name.back() == '-') name.pop_back();
  return name + ".cook";
}

std::string cooklang(const Library& library, const RecipeRef& ref) {
  const catalogue::RecipeMarks& marks = library.recipe_marks(ref);
  std::string out = ">> title: " + std::string(ref.recipe->title) +
                    "\n>> category: " + std::string(library.collection_name(ref.category)) + "\n";
  if (!marks.yield.empty()) out += ">> yield: " + std::string(marks.yield) + "\n";
  bool in_section = false;
  for (const RecipePart& part : recipe_method(*ref.recipe, marks)) {
    // Skipped before its heading is written, so a part without steps leaves no trace and does not
    // change in_section.
    if (part.steps.empty()) continue;
    // A section runs to the next; "==" alone ends one for steps of no part.
    if (!part.name.empty() || in_section)
      out += "\n==" + (part.name.empty() ? "" : " " + part.name + " ==") + "\n";
    in_section = !part.name.empty();
    for (const Step& step : part.steps) out += "\n" + paragraph(step) + "\n";
  }
  // Done once on the finished text, so that the title, the yield and the steps all go through it.
  return shown_lines(out);
}

}  // namespace shelf
