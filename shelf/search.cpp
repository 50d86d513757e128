// Whole-word matching with plurals, over a recipe's title and paper lines.
#include "shelf/search.h"

#include <algorithm>
#include <cctype>

#include "catalogue/ingredients.h"
#include "shelf/collections.h"

namespace shelf {

namespace {

// Whether the text's `part`, in any case, is the lower-case `lower`.
bool same_in_any_case(std::string_view part, std::string_view lower) {
  if (part.size() != lower.size()) return false;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(part[i])) != lower[i]) return false;
  }
  return true;
}

// Whether a run of letters and digits is the word or a plural it finds: the
// word with -s or -es, or a word in -y with -ies in its place.
bool is_form_of(std::string_view run, std::string_view word) {
  if (run.size() < word.size()) return false;
  const std::string_view stem = run.substr(0, word.size()), ending = run.substr(word.size());
  if (same_in_any_case(stem, word)) {
    return ending.empty() || same_in_any_case(ending, "s") || same_in_any_case(ending, "es");
  }
  return word.size() > 1 && word.back() == 'y' && run.size() == word.size() + 2 &&
         same_in_any_case(run.substr(0, word.size() - 1), word.substr(0, word.size() - 1)) &&
         same_in_any_case(run.substr(word.size() - 1), "ies");
}

bool holds_any(std::string_view text, const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const std::string& word) { return holds_word(text, word); });
}

}  // namespace

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool holds_word(std::string_view text, const std::string& word) {
  const auto is_alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (auto at = text.begin(); at != text.end();) {
    const auto start = std::find_if(at, text.end(), is_alnum);
    const auto end = std::find_if_not(start, text.end(), is_alnum);
    if (start != end && is_form_of(std::string_view(start, end), word)) return true;
    at = end;
  }
  return false;
}

namespace {

// What a recipe is searched in, the title first when it is searched.
std::vector<std::string_view> searched_texts(const RecipeRef& ref, SearchIn where) {
  const catalogue::Recipe& recipe = *ref.recipe;
  if (where == SearchIn::ingredients)
    return catalogue::paper_ingredients(recipe, recipe_marks(ref).lines);
  std::vector<std::string_view> texts = {recipe.title};
  for (const catalogue::RecipeLine& line : recipe.lines) {
    if (line.on_paper() && !line.text.empty()) texts.push_back(line.text);
  }
  return texts;
}

}  // namespace

std::vector<Found> search(const std::vector<std::string>& words, SearchIn where) {
  std::vector<Found> found;
  for (const RecipeRef& ref : all_recipes()) {
    const catalogue::Recipe& recipe = *ref.recipe;
    const std::vector<std::string_view> texts = searched_texts(ref, where);
    const bool every_word = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
      return std::any_of(texts.begin(), texts.end(),
                         [&](std::string_view text) { return holds_word(text, word); });
    });
    if (!every_word) continue;
    const auto first = where == SearchIn::title_and_text ? texts.begin() + 1 : texts.begin();
    const auto line = std::find_if(first, texts.end(),
                                   [&](std::string_view text) { return holds_any(text, words); });
    found.push_back({ref, line == texts.end() ? recipe.title : *line});
  }
  return found;
}

}  // namespace shelf
