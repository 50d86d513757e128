// A recipe is walked line by line over a range (the whole, or a part's
// heading and the ingredient lines under it); a used recipe is walked the
// same way within the one that uses it, the recipes on the way held to find
// one that names itself.
#include "shelf/kitchen/recipe_shopping.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "catalogue/part_heading.h"
#include "shelf/kitchen/scaling.h"

namespace shelf {

namespace {

// One of a recipe's alternatives: its name in lower case and its lines.
struct Alternative {
  // Kept in lower case because a choice is lowered too before the two are compared.
  std::string name;
  std::size_t first = 0;
  // One past the last line, so that `first` and `end` make a half-open range.
  std::size_t end = 0;
};

std::string lower(std::string_view text) {
  std::string out;
  // tolower is undefined for a negative char other than EOF, hence the step through unsigned char.
  for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The marks may cover fewer lines than the recipe has; a line past their end counts as one without
// ingredients.
bool names_ingredients(const catalogue::RecipeMarks& marks, std::size_t line) {
  return line < marks.lines.size() && !marks.lines[line].empty();
}

std::vector<Alternative> alternatives_of(const ShopRecipe& r) {
  std::vector<Alternative> alternatives;
  for (const int choice : r.marks->choices) {
    const auto first = static_cast<std::size_t>(choice);
    const catalogue::RecipeLine& line = r.recipe->lines[first];
    // The name is what stands before the first ingredient. Taking off the line's own column turns
    // the ingredient's column into an index: 14 in a line at column 5 leaves nine characters. A
    // choice line must have an ingredient marked, or front() has nothing to give.
    const auto words_end =
        static_cast<std::size_t>(r.marks->lines[first].front().column - line.column);
    std::size_t end = first + 1;
    while (end < r.recipe->lines.size() && names_ingredients(*r.marks, end) &&
           !r.marks->heads_part(end) &&
           std::find(r.marks->choices.begin(), r.marks->choices.end(), static_cast<int>(end)) ==
               r.marks->choices.end()) {
      ++end;
    }
    alternatives.push_back(
        {lower(catalogue::part_heading(line.text.substr(0, words_end))), first, end});
  }
  return alternatives;
}

// Null means the line belongs to no alternative and is needed whatever is chosen. The pointer goes
// into the vector passed in and holds only as long as that does.
const Alternative* alternative_at(const std::vector<Alternative>& alternatives, std::size_t line) {
  for (const Alternative& alternative : alternatives) {
    if (line >= alternative.first && line < alternative.end) return &alternative;
  }
  return nullptr;
}

// The lines of the part whose heading holds `part`: the heading and the
// ingredient lines under it; all lines for no part.
std::pair<std::size_t, std::size_t> lines_of(const ShopRecipe& r, std::string_view part) {
  if (part.empty()) return {0, r.recipe->lines.size()};
  for (const int heading : r.marks->headings) {
    const auto first = static_cast<std::size_t>(heading);
    // The match is case-sensitive, and the first heading that holds the text wins.
    if (r.recipe->lines[first].text.find(part) == std::string_view::npos) continue;
    std::size_t end = first + 1;
    while (end < r.recipe->lines.size() && names_ingredients(*r.marks, end)) ++end;
    return {first, end};
  }
  std::fprintf(stderr, "shelf: %s has no part '%.*s'\n", r.name.c_str(),
               static_cast<int>(part.size()), part.data());
  // A part's name comes only from a recipe's marks, never from the caller of add_recipe, so a
  // wrong one ends the program instead of being refused.
  std::abort();
}

const catalogue::UsedRecipe* use_of(const catalogue::RecipeMarks& marks,
                                    std::string_view ingredient) {
  for (const catalogue::UsedRecipe& use : marks.uses) {
    if (use.ingredient == ingredient) return &use;
  }
  return nullptr;
}

// Walks depth first: recipe() goes over the lines, add() either records an ingredient or calls
// recipe() again for the recipe it stands for. Setting `refused` ends the loops at every depth,
// but entries already added stay in `asked`.
class Walk {
 public:
  Walk(ShopAsked& asked, const FindShopRecipe& find) : asked_(asked), find_(find) {}

  void recipe(const ShopRecipe& r, Amount factor, const std::string& label,
              std::optional<std::string_view> choice, std::string_view part) {
    const std::vector<Alternative> alternatives = alternatives_of(r);
    // This must come before the push, since returning after it would leave the recipe on the path.
    if (choice && !chosen(r, alternatives, *choice)) return;
    through_.push_back(r.recipe);
    const auto [first, end] = lines_of(r, part);
    std::string one_of;
    for (std::size_t i = first; i < end && asked_.refused.empty(); ++i) {
      if (!r.recipe->lines[i].on_paper() || i >= r.marks->lines.size()) continue;
      const Alternative* alternative = alternative_at(alternatives, i);
      // Lines of an alternative not chosen are passed over. When no choice was given, its first
      // line adds to the offer instead, so nothing of it reaches the entries.
      if (alternative && !(choice && lower(*choice) == alternative->name)) {
        if (!choice && i == alternative->first) one_of += offered(r, i, factor, one_of.empty());
        continue;
      }
      for (const catalogue::MarkedIngredient& ingredient : r.marks->lines[i]) {
        add(r, ingredient, factor, label);
      }
    }
    if (!one_of.empty()) asked_.choices.push_back(one_of + choice_hint(label, alternatives));
    through_.pop_back();
  }

 private:
  bool chosen(const ShopRecipe& r, const std::vector<Alternative>& alternatives,
              std::string_view choice) {
    std::string names;
    for (const Alternative& alternative : alternatives) {
      if (alternative.name == lower(choice)) return true;
      names += (names.empty() ? "" : ", ") + alternative.name;
    }
    asked_.refused = names.empty() ? r.name + " has no choices"
                                   : r.name + " has no choice \"" + lower(choice) +
                                         "\" (its choices: " + names + ")";
    return false;
  }

  // The alternative's first ingredient, scaled, for the line of choices.
  static std::string offered(const ShopRecipe& r, std::size_t line, Amount factor, bool first) {
    const catalogue::MarkedIngredient& ingredient = r.marks->lines[line].front();
    return (first ? "one of: " : ", ") +
           scaled_ingredient(ingredient.text, factor,
                             ingredient.whole_count ? Count::whole : Count::any);
  }

  static std::string choice_hint(const std::string& label,
                                 const std::vector<Alternative>& alternatives) {
    // The name ends at a star if there is one, so "fudge*2" suggests "fudge:" and an alternative;
    // without a star the whole label is used. There must be at least one alternative, which holds
    // because text was offered.
    const std::string name = label.substr(0, label.find('*'));
    return "  (for " + label + "; name one, as \"" + name + ":" + alternatives.front().name +
           "\", for all it needs)";
  }

  void add(const ShopRecipe& r, const catalogue::MarkedIngredient& ingredient, Amount factor,
           const std::string& label) {
    const catalogue::UsedRecipe* use = use_of(*r.marks, ingredient.text);
    if (use == nullptr) {
      // The text and factor are stored apart; nothing is scaled at this point.
      asked_.entries.push_back(
          {ingredient.text, factor, ingredient.whole_count ? Count::whole : Count::any, label});
      return;
    }
    const std::optional<ShopRecipe> used = find_(use->title);
    if (!used) {
      std::fprintf(stderr, "shelf: %s uses '%.*s', which is no recipe\n", r.name.c_str(),
                   static_cast<int>(use->title.size()), use->title.data());
      std::abort();
    }
    // Only the recipes on the way down are compared, so one used twice side by side is fine, while
    // A using B using A is refused. Without this the recursion would not end. It compares
    // addresses, so `find` must give the same recipe object each time.
    if (std::find(through_.begin(), through_.end(), used->recipe) != through_.end()) {
      asked_.refused =
          used->name + " names itself through " + r.name + ": its ingredients cannot be added up";
      return;
    }
    // Factors multiply on the way down: half of a recipe within a doubled one is taken once. The
    // label stays that of the recipe asked for, and no choice is passed on, so a used recipe's
    // alternatives are offered.
    recipe(*used, factor * Amount(use->numerator, use->denominator), label, std::nullopt,
           use->part);
  }

  ShopAsked& asked_;
  const FindShopRecipe& find_;
  std::vector<const catalogue::Recipe*> through_;
};

}  // namespace

// Calls add up in the same `asked`, each with a fresh path. Once `refused` is set, a later call
// adds no entries.
void add_recipe(ShopAsked& asked, const ShopRecipe& recipe, Amount factor, const std::string& label,
                std::optional<std::string_view> choice, const FindShopRecipe& find) {
  Walk(asked, find).recipe(recipe, factor, label, choice, {});
}

// `refused` is not written out here, so a caller has to look at it itself.
std::string shopping_text(const ShopAsked& asked) {
  std::string text = shopping_text(shopping_list(asked.entries));
  if (asked.choices.empty()) return text;
  // The blank line only parts the choices from a list above them, so it is left out when there is
  // none.
  text += std::string(text.empty() ? "" : "\n") + "Choose one:\n";
  for (const std::string& choice : asked.choices) text += choice + "\n";
  return text;
}

}  // namespace shelf
