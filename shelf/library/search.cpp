// Whole-word matching with plurals, over a recipe's title and paper lines.
#include "shelf/library/search.h"

#include <algorithm>

#include "catalogue/ingredients.h"
#include "shelf/library/ascii_case.h"
#include "shelf/library/library.h"

namespace shelf {

namespace {

// Whether the text's `part`, in any case, is the lower-case `lower`.
bool same_in_any_case(std::string_view part, std::string_view lower) {
  if (part.size() != lower.size()) return false;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (ascii_lower(part[i]) != lower[i]) return false;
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

}  // namespace

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (is_ascii_alnum(c)) {
      word += ascii_lower(c);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool holds_word(std::string_view text, const std::string& word) {
  // Only a run that begins with the word's first character can be one of its forms.
  for (std::size_t start = 0; start < text.size(); ++start) {
    if (ascii_lower(text[start]) != word[0] || (start > 0 && is_ascii_alnum(text[start - 1])))
      continue;
    std::size_t end = start + 1;
    while (end < text.size() && is_ascii_alnum(text[end])) ++end;
    if (is_form_of(text.substr(start, end - start), word)) return true;
    start = end;
  }
  return false;
}

std::vector<std::string_view> searched_texts(
    const catalogue::Recipe& recipe, SearchIn where,
    std::span<const catalogue::LineIngredients> ingredients) {
  if (where == SearchIn::ingredients) return catalogue::paper_ingredients(recipe, ingredients);
  std::vector<std::string_view> texts;
  texts.reserve(recipe.lines.size() + 1);
  texts.push_back(recipe.title);
  for (const catalogue::RecipeLine& line : recipe.lines) {
    if (line.on_paper() && !line.text.empty()) texts.push_back(line.text);
  }
  return texts;
}

std::optional<std::string_view> found_text(const std::vector<std::string_view>& texts,
                                           const std::vector<std::string>& words, SearchIn where) {
  if (texts.empty()) return {};
  const auto lines = where == SearchIn::title_and_text ? texts.begin() + 1 : texts.begin();
  auto shown = texts.end();  // the first line that holds one of the words
  const bool every_word = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
    const auto held = [&](std::string_view text) { return holds_word(text, word); };
    const auto first = std::find_if(lines, texts.end(), held);
    shown = std::min(shown, first);
    return first != texts.end() || std::any_of(texts.begin(), lines, held);
  });
  if (!every_word) return {};
  return shown == texts.end() ? texts.front() : *shown;
}

std::vector<Found> search(const Library& library, const std::vector<std::string>& words,
                          SearchIn where) {
  std::vector<Found> found;
  for (const RecipeRef& ref : library.all_recipes()) {
    const auto texts = where == SearchIn::ingredients
                           ? searched_texts(*ref.recipe, where, library.recipe_marks(ref).lines)
                           : searched_texts(*ref.recipe, where);
    if (const auto line = found_text(texts, words, where)) found.push_back({ref, *line});
  }
  return found;
}

}  // namespace shelf
