// The method is read line by line on paper, each line cut at its marked
// ingredients into the words between them and the ingredients themselves.
#include "shelf/formats/method.h"

#include <cctype>
#include <string_view>

#include "catalogue/blanks.h"
#include "catalogue/part_heading.h"

namespace shelf {

namespace {

using catalogue::MarkedIngredient;
using catalogue::RecipeLine;

bool has_words(std::string_view text) {
  for (unsigned char c : text) {
    if (std::isalnum(c)) return true;
  }
  return false;
}

// Whether the text ends a sentence: a full stop, "!" or "?", also inside a
// closing bracket ("(325 in a glass dish).", "(about 1 hour.)").
bool ends_sentence(std::string_view text) {
  text = catalogue::without_outer_blanks(text);
  if (text.empty()) return false;
  char last = text.back();
  if (last == ')' && text.size() >= 2) last = text[text.size() - 2];
  return last == '.' || last == '!' || last == '?';
}

// A line cut at its ingredients: the words before, between and after them
// (`ingredient` null, possibly empty) and the ingredients, one after another.
struct CutLine {
  std::vector<StepPiece> pieces;
  bool words = false;           // some piece between the ingredients holds a word
  bool begins_listing = false;  // nothing but blanks before its first ingredient
};

CutLine cut(const RecipeLine& line, catalogue::LineIngredients ingredients) {
  CutLine cut;
  const std::string_view text = line.text;
  std::size_t at = 0;
  for (const MarkedIngredient& ingredient : ingredients) {
    const auto begin = static_cast<std::size_t>(ingredient.column - line.column);
    cut.pieces.push_back({std::string(text.substr(at, begin - at)), nullptr});
    cut.pieces.push_back({std::string(ingredient.text), &ingredient});
    at = begin + ingredient.text.size();
  }
  cut.pieces.push_back({std::string(text.substr(at)), nullptr});
  for (const StepPiece& piece : cut.pieces)
    cut.words = cut.words || (!piece.ingredient && has_words(piece.text));
  cut.begins_listing = !ingredients.empty() && !has_words(cut.pieces.front().text);
  return cut;
}

// Whether the line begins with a word in capitals, not with an ingredient.
bool begins_anew(const CutLine& line) {
  const std::string_view first = catalogue::without_outer_blanks(line.pieces.front().text);
  return !first.empty() && std::isupper(static_cast<unsigned char>(first.front()));
}

class Method {
 public:
  Method() : parts_(1) {}

  // An empty line ends a step, and the part under a heading: what follows
  // without a heading of its own belongs to no part.
  void empty_line() {
    end_step();
    if (!parts_.back().name.empty()) parts_.emplace_back();
  }

  void heading(std::string_view name) {
    end_step();
    parts_.push_back({std::string(name), {}});
  }

  // A line, `names_step` when it names a step for the ingredient lines under
  // it, `ends_step` when the step ends with it.
  void line(const CutLine& line, bool names_step, bool ends_step) {
    if (line.begins_listing && (listing_ || open())) return list(line);
    if (line.begins_listing && !line.words) {
      if (!step_.list_only) end_step();
      step_.list_only = true;
      return list(line);
    }
    // A list goes on into a line of words only where its sentence does
    // ("... alternately with" / "the Milk.").
    const bool list_goes_on = listing_ && !after_ingredient_ && open() && !begins_anew(line);
    if (step_.list_only || (listing_ && !list_goes_on) || (names_step && !open())) end_step();
    if (line.begins_listing) {
      // Ingredients with words of the method beside them, which no step
      // names: a step of their own.
      end_step();
      list(line);
      if (!ends_sentence(step_text(step_))) add({".", nullptr});
      return end_step();
    }
    if (!step_.pieces.empty()) add({" ", nullptr});
    for (const StepPiece& piece : line.pieces) add(piece);
    if (ends_step) end_step();
  }

  std::vector<RecipePart> finish() {
    end_step();
    return std::move(parts_);
  }

 private:
  bool open() const {
    return !step_.pieces.empty() && !step_.list_only && !ends_sentence(step_text(step_));
  }

  void add(const StepPiece& piece) {
    if (piece.text.empty()) return;
    step_.pieces.push_back(piece);
    after_ingredient_ = piece.ingredient != nullptr;
  }

  // The ingredients of a line in a list: each after a comma when an
  // ingredient comes before it; the words beside them as they stand.
  // A remark between two columns of ingredients is closed by a comma too.
  void list(const CutLine& line) {
    if (!step_.list_only) listing_ = true;
    bool after_column = false;
    for (const StepPiece& piece : line.pieces) {
      if (!piece.ingredient && !has_words(piece.text)) continue;
      if (piece.ingredient && (after_ingredient_ || after_column)) {
        add({", ", nullptr});
      } else if (!step_.pieces.empty() && piece.ingredient) {
        add({" ", nullptr});
      }
      after_column = !piece.ingredient && piece.text.ends_with("  ");
      if (after_column) {
        add({piece.text.substr(0, piece.text.find_last_not_of(' ') + 1), nullptr});
      } else {
        add(piece);
      }
    }
  }

  void end_step() {
    if (!step_.pieces.empty()) {
      // A step that ends with its list of ingredients ends its sentence too.
      if ((after_ingredient_ || listing_) && !step_.list_only && open()) add({".", nullptr});
      parts_.back().steps.push_back(std::move(step_));
    }
    step_ = {};
    listing_ = false;
    after_ingredient_ = false;
  }

  std::vector<RecipePart> parts_;
  Step step_;
  bool listing_ = false;           // the step takes the ingredient lines that follow
  bool after_ingredient_ = false;  // the step's last piece is an ingredient
};

bool only_asterisks(std::string_view text) {
  return text.find_first_not_of('*') == std::string_view::npos;
}

}  // namespace

std::vector<RecipePart> recipe_method(const catalogue::Recipe& recipe,
                                      const catalogue::RecipeMarks& marks) {
  std::vector<std::size_t> paper;  // the lines that go to paper, less rows of asterisks
  for (std::size_t i = 0; i < recipe.lines.size(); ++i) {
    const std::string_view text = catalogue::without_outer_blanks(recipe.lines[i].text);
    if (recipe.lines[i].on_paper() && (text.empty() || !only_asterisks(text))) paper.push_back(i);
  }
  std::vector<CutLine> lines;
  for (std::size_t i : paper) lines.push_back(cut(recipe.lines[i], marks.lines[i]));
  Method method;
  for (std::size_t n = 0; n < paper.size(); ++n) {
    CutLine& line = lines[n];
    if (catalogue::without_outer_blanks(recipe.lines[paper[n]].text).empty()) {
      method.empty_line();
      continue;
    }
    if (marks.heads_part(paper[n])) {
      method.heading(catalogue::part_heading(line.pieces.front().text));
      line.pieces.front().text.clear();
      line.words = false;
      for (const StepPiece& piece : line.pieces) {
        line.words = line.words || (!piece.ingredient && has_words(piece.text));
      }
      line.begins_listing = line.pieces.size() > 1;
      if (line.pieces.size() == 1) continue;
    }
    const CutLine* next = n + 1 < lines.size() ? &lines[n + 1] : nullptr;
    const bool names_step = line.words && !line.begins_listing &&
                            !ends_sentence(recipe.lines[paper[n]].text) && next &&
                            next->begins_listing;
    // A line of words that ends with an ingredient ends its step where the
    // next line begins anew ("TOPPING 24 Chocolate Kisses,unwrapped").
    const bool ends_step =
        line.words && line.pieces.size() > 1 && !has_words(line.pieces.back().text) &&
        !ends_sentence(recipe.lines[paper[n]].text) && next && begins_anew(*next);
    method.line(line, names_step, ends_step);
  }
  return method.finish();
}

std::string step_text(const Step& step) {
  std::string text;
  for (const StepPiece& piece : step.pieces) {
    for (char c : piece.text) {
      if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
    }
  }
  return std::string(catalogue::without_outer_blanks(text));
}

}  // namespace shelf
